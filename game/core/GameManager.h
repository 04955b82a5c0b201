// The central scene singleton: both screen-state fields, the runner and pickup tuning
// values, the in-memory mission counters, the progress accessor and the saved menu stacks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "game/core/GameState.h"
#include "game/core/NavigationManager.h"

namespace game {

class GameStats;

class GameManager : public eng::Component, public eng::Singleton<GameManager> {
 public:
  static void describe(eng::TypeBuilder<GameManager>& t);
  using GameState = game::GameState;

  eng::Ref<GameStats> gameStats;
  eng::Vec4 platformCurveAmount{};
  int powerDuration = 7;
  int unicronPowerDuration = 0;
  std::vector<float> lanePositions{-3.5f, 0.0f, 3.5f};
  float jumpHeight = 40;
  float gravity = 120;
  float jetPackHeight = 30;
  float playerStartSpeed = 50;
  float speedBoostDueToJetPack = 2;
  float playerLeftRightSpeed = 30;
  float gapBetweenCoins = 6;
  int numberOfUpperCoins = 0;
  static bool is2xEnabled;
  GameState initialState = GameState::MainMenu;
  GameState previousState = GameState::MainMenu;
  eng::Event<GameState> GameStateChanged;
  GameState currentState = GameState::MainMenu;
  int missionThreeCounter = 0;
  int missionSixCounter = 0;
  int missionSevenCounter = 0;
  int missionEightCounter = 0;
  eng::Vec3 pos{};
  NavigationManager navigationManager;

  void awake() override;
  void start() override;
  void update() override;

  void ChangeGameStateTo(GameState g);
  void HandleGameStateChanged(GameState g);
  void TotalCoinsUpdate(int value);
  void BackToState(GameState g);
  void SetStateAndLoad(const std::string& name, GameState state);
  void PushMenu();

  // Defined by the track (pickups) and the unicorn run.
  void PowerUpCreate();
  void UnicornActiveOnDoubleTap();
  void girlsSittingOnUnicornAnim();
  void DisableUnicornRun();

  // The stats accessor, or null with a log line when the scene did not set it.
  GameStats* stats();
  // The live GameManager's stats, or null when there is no GameManager (or it has none).
  static GameStats* liveStats();
  float lanePosition(int lane) const;

 private:
  bool reportedNoStats_ = false;
  mutable bool reportedBadLane_ = false;
};

}  // namespace game
