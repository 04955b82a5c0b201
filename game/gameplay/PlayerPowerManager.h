// The timed power-ups (magnet, jetpack, double coins) and the unicorn-run flag: switched
// on by pickups, timed by calls by name, their HUD bars drained each frame.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class PlayerPowerManager : public eng::Component, public eng::Singleton<PlayerPowerManager> {
 public:
  static void describe(eng::TypeBuilder<PlayerPowerManager>& t);
  // The store's bonus seconds for each power-up.
  static constexpr const char* kMagnetTimeKey = "MagnetTime";
  static constexpr const char* kFlyingKey = "Flying";
  static constexpr const char* kDoubleCoinsKey = "DoubleCoins";

  bool isMagnetEnabled = false;
  bool isJetpackEnabled = false;
  bool isDoubleCoinsEnabled = false;
  bool isUnicornRunPower = false;
  bool isJetPackJustTurnedOff = false;

  void awake() override;
  void update() override;

  void EnableMagnet();
  void EnableJetPack();
  void EnableDoubleCoin();
  void DisableMagnet();
  void DisableJetPack();
  void DisableDoubleCoin();
  void DisableMagnetText();
  void Disable2xText();
  void UniCornHide();
  void DisableUnicornRun();
  void resetRunAnim();

  // Full length of each power-up: the base time plus the bonus bought in the store.
  static float magnetSeconds();
  static float jetpackSeconds();
  static float doubleCoinsSeconds();

 private:
  double jetpackEndsAt_ = 0;   // game time
  bool landingKeptClear_ = false;
};

}  // namespace game
