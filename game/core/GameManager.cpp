/*
 * Holds the game's tuning values and top-level state, and gives other code guarded access to the
 * stats and lanes. Waking sets the starting state and subscribes to the state event, start seeds
 * the mission keys, and update handles the back key. A missing stats reference or a lane out of
 * range yields null or 0 and is logged once per component, not on each request.
 */
#include "game/core/GameManager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/ads/CustomAnalytics.h"
#include "game/core/GameStats.h"
#include "game/ui/navigation/BackKeyClose.h"
#include "game/ui/navigation/MenuManager.h"

namespace game {

bool GameManager::is2xEnabled = false;

namespace {
// Registers the reset during static initialization. Without it is2xEnabled, being static, would
// carry over from one engine to the next in the same process.
const bool kReset = [] {
  eng::registerStaticReset([] {
    GameManager::is2xEnabled = false;
  });
  return true;
}();
}  // namespace

void GameManager::awake() {
  currentState = initialState;
  if (eng::Engine::get().findWithTag("GameManager").size() > 1) eng::Engine::get().destroy(&object());
  if (lanePositions.size() != 3)
    eng::logError("GameManager on \"", object().path(), "\": lanePositions needs 3 entries, has ", lanePositions.size());
  if (GameManager* gm = Instance()) gm->GameStateChanged.add(this, "HandleGameStateChanged", &GameManager::HandleGameStateChanged);
}

void GameManager::start() {
  auto& store = eng::Engine::get().store();
  // Only absent keys are written, so mission progress saved earlier survives a restart. The ten
  // keys run from Mission0 to Mission9.
  for (int i = 0; i <= 9; ++i) {
    std::string key = "Mission" + std::to_string(i);
    if (!store.hasKey(key)) store.setString(key, "locked");
  }
}

void GameManager::update() {
  if (!eng::Engine::get().input().getKeyDown(eng::Key::Escape)) return;
  // An open popup goes first, so the exit question never stacks over another question.
  if (BackKeyClose::closeTopmost()) return;
  // The exit question is offered from the main menu only; in other states the key press ends here.
  if (currentState == GameState::MainMenu) {
    CustomAnalytics::logDesignEvent("Exit");
    if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::ExitPopUp);
  }
}

void GameManager::ChangeGameStateTo(GameState g) {
  GameStateChanged(g);
  previousState = currentState;
}

void GameManager::HandleGameStateChanged(GameState) {}

void GameManager::TotalCoinsUpdate(int) {}

// The state's name doubles as the scene name, so g must have a scene called the same.
void GameManager::BackToState(GameState g) { eng::Engine::get().loadScene(stateName(g)); }

void GameManager::SetStateAndLoad(const std::string& name, GameState state) {
  eng::Engine::get().loadScene(name);
  invoke("PushMenu", 0.1);
  eng::logInfo("SetStateAndLoad", stateName(state));
}

void GameManager::PushMenu() {}

// For callers without a manager at hand. The result is null when there is no manager or its stats
// reference is empty, so it needs a check.
GameStats* GameManager::liveStats() {
  GameManager* gm = Instance();
  return gm ? gm->stats() : nullptr;
}

GameStats* GameManager::stats() {
  GameStats* s = gameStats.get();
  // Once: callers ask every frame, and one line says what to fix.
  if (!s && !reportedNoStats_) {
    reportedNoStats_ = true;
    eng::logError("GameManager on \"", object().path(), "\" has no gameStats reference");
  }
  return s;
}

// Lanes count from 0: with three positions, lane 2 returns the last entry, while lane 3 or -1
// returns 0. Only the first bad lane is logged; later ones return 0 silently, and 0 may also be a
// real position.
float GameManager::lanePosition(int lane) const {
  if (lane < 0 || static_cast<size_t>(lane) >= lanePositions.size()) {
    if (!reportedBadLane_) {
      reportedBadLane_ = true;
      eng::logError("lane ", lane, " is outside the ", lanePositions.size(), " lane positions");
    }
    return 0;
  }
  return lanePositions[static_cast<size_t>(lane)];
}

void GameManager::describe(eng::TypeBuilder<GameManager>& t) {
  t.field("gameStats", &GameManager::gameStats)
      .field("platformCurveAmount", &GameManager::platformCurveAmount)
      .field("powerDuration", &GameManager::powerDuration)
      .field("unicronPowerDuration", &GameManager::unicronPowerDuration)
      .field("lanePositions", &GameManager::lanePositions)
      .field("jumpHeight", &GameManager::jumpHeight)
      .field("gravity", &GameManager::gravity)
      .field("jetPackHeight", &GameManager::jetPackHeight)
      .field("playerStartSpeed", &GameManager::playerStartSpeed)
      .field("speedBoostDueToJetPack", &GameManager::speedBoostDueToJetPack)
      .field("playerLeftRightSpeed", &GameManager::playerLeftRightSpeed)
      .field("gapBetweenCoins", &GameManager::gapBetweenCoins)
      .field("numberOfUpperCoins", &GameManager::numberOfUpperCoins)
      .field("initialState", &GameManager::initialState)
      .method("PushMenu", &GameManager::PushMenu)
      // the unicorn run (game/gameplay/UnicornRun.cpp) and the power-up drop (game/track/PowerUpCreate.cpp)
      .method("UnicornActiveOnDoubleTap", &GameManager::UnicornActiveOnDoubleTap)
      .method("girlsSittingOnUnicornAnim", &GameManager::girlsSittingOnUnicornAnim)
      .method("DisableUnicornRun", &GameManager::DisableUnicornRun)
      .method("PowerUpCreate", &GameManager::PowerUpCreate);
}

}  // namespace game
