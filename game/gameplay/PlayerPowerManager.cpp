/*
 * Runs each timed power-up as a flag that a pickup sets and a delayed call by name clears, while
 * update drains the matching HUD bars. The jetpack does more: it hides the runner's model, changes
 * fog, view distance and speed, and starts its own coin line. DisableJetPack ends the flight, and
 * UniCornHide brings the model back a second later. The unicorn flag is only read here;
 * GameManager sets and clears it and times that run.
 */
#include "game/gameplay/PlayerPowerManager.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"
#include "game/gameplay/RunAccess.h"
#include "game/runner/PlayerScript.h"
#include "game/track/landing_stretch.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"

namespace game {

namespace {
// Positions in HudController's fillBar, so they must follow the order in which the bars are
// assigned there.
constexpr int kMagnetSlot = 0;
constexpr int kDoubleCoinsSlot = 2;
constexpr int kJetpackSlot = 3;

void refillBar(int slot) {
  HudController* hud = HudController::Instance();
  // A HUD with fewer bars is tolerated: with three bars, slot 2 is refilled and slot 3 is skipped.
  if (!hud || slot >= static_cast<int>(hud->fillBar.size())) return;
  if (eng::Image* bar = hud->fillBar[static_cast<size_t>(slot)].get()) bar->setFill(1);
}

HudController* hud() { return HudController::Instance(); }
}  // namespace

void PlayerPowerManager::awake() { claimInstance(); }

// With a base of 7 seconds and a stored bonus of 3 the magnet lasts 10. The sum is worked out anew
// at each call, whereas an end already scheduled stays as it was.
float PlayerPowerManager::magnetSeconds() { return run::powerDuration() + run::storedBonusSeconds(kMagnetTimeKey); }
float PlayerPowerManager::jetpackSeconds() { return run::powerDuration() + run::storedBonusSeconds(kFlyingKey); }
float PlayerPowerManager::doubleCoinsSeconds() {
  return run::powerDuration() + run::storedBonusSeconds(kDoubleCoinsKey);
}

void PlayerPowerManager::update() {
  // Clears the landing stretch once per flight, as soon as the time left falls within the lead;
  // the flag stops later frames from repeating it.
  if (isJetpackEnabled && !landingKeptClear_) {
    double left = jetpackEndsAt_ - eng::gameTime();
    if (left <= landing::kLeadSeconds) {
      // A frame can pass the end time before DisableJetPack has run, so a negative remainder is
      // raised to 0.
      landing::keepLandingClear(static_cast<float>(std::max(0.0, left)));
      landingKeptClear_ = true;
    }
  }
  HudController* h = hud();
  if (!h) return;
  float dt = eng::deltaTime();
  // Each frame takes its share of the full length: 0.02 seconds of a 10-second flight is 0.002 of
  // the bar, so the bar empties as the flight ends.
  if (isJetpackEnabled) h->ShowFlyingPowerUpBar(dt / jetpackSeconds());
  if (isMagnetEnabled) h->ShowMagnetPowerUpBar(dt / magnetSeconds());
  if (isUnicornRunPower) {
    GameManager* gm = GameManager::Instance();
    // Guards the division below against a duration of zero.
    if (gm && gm->unicronPowerDuration > 0)
      h->ShowDoubleTapPowerUpBar(dt / static_cast<float>(gm->unicronPowerDuration));
  }
  if (isDoubleCoinsEnabled) h->ShowDoubleCoinsPowerUpBar(dt / doubleCoinsSeconds());
}

void PlayerPowerManager::EnableMagnet() {
  refillBar(kMagnetSlot);
  isMagnetEnabled = true;
  if (HudController* h = hud()) h->magnetText.setActive(true);
  // The caption has its own short time and goes long before the power-up itself normally ends.
  invoke("DisableMagnetText", 2);
  // A second pickup restarts the full time rather than adding to it.
  cancelInvoke("DisableMagnet");
  invoke("DisableMagnet", magnetSeconds());
}

void PlayerPowerManager::EnableDoubleCoin() {
  refillBar(kDoubleCoinsSlot);
  isDoubleCoinsEnabled = true;
  if (HudController* h = hud()) h->text2x.setActive(true);
  invoke("Disable2xText", 2);
  cancelInvoke("DisableDoubleCoin");
  invoke("DisableDoubleCoin", doubleCoinsSeconds());
}

void PlayerPowerManager::EnableJetPack() {
  run::showModel(false);
  // A run clip still waiting to start is dropped, since the model is hidden for the flight.
  run::cancelPendingRunClip();
  if (GamePlayManager* gpm = GamePlayManager::instance()) gpm->aiPlayer.setActive(false);
  // The fog ends at 145.6, short of the far clip at 160, so the track fades out before it is cut
  // off.
  run::setFog(100.6f, 145.6f);
  run::setFarClip(160);
  run::stopChannel(run::Channel::OtherLoop);
  run::setChannelVolume(run::Channel::BGM, 1);
  PlayerScript* player = PlayerScript::instance();
  if (player) player->hasJumpedFromGround = true;
  refillBar(kJetpackSlot);
  if (player) {
    GameManager* gm = GameManager::Instance();
    // Without a GameManager the boost is 2; DisableJetPack puts it back to 1.
    player->speedBoostDueToJetPack = gm ? gm->speedBoostDueToJetPack : 2;
    player->jetPackObject.setActive(true);
    player->isJetPackActive = 1;
  }
  isJetpackEnabled = true;
  if (isUnicornRunPower) {
    // The unicorn run goes on underneath; only its widgets make way for the jetpack.
    if (HudController* h = hud()) {
      h->doubleTapPower.setActive(false);
      h->doubleTapSpriteAnim.setActive(false);
    }
  }
  // As with the magnet, a second pickup restarts the full time, so the earlier end must not fire.
  cancelInvoke("DisableJetPack");
  invoke("DisableJetPack", jetpackSeconds());
  // Kept beside the scheduled call because update needs to know how much time is left. Clearing
  // the flag below lets the landing be prepared again for this flight.
  jetpackEndsAt_ = eng::gameTime() + jetpackSeconds();
  landingKeptClear_ = false;
  run::startJetpackCoins();
}

void PlayerPowerManager::DisableMagnet() { isMagnetEnabled = false; }

void PlayerPowerManager::DisableDoubleCoin() { isDoubleCoinsEnabled = false; }

void PlayerPowerManager::DisableJetPack() {
  // Again at the end, for a flight cut short or anything laid since.
  landing::keepLandingClear(0);
  // Keeps update from clearing the landing again.
  landingKeptClear_ = true;
  run::resetJetpackCoins();
  run::stopChannel(run::Channel::OtherLoop);
  run::setFarClip(200);
  if (PlayerScript* player = PlayerScript::instance()) {
    player->isJetPackActive = 0;
    player->speedBoostDueToJetPack = 1;
  }
  isJetpackEnabled = false;
  isJetPackJustTurnedOff = true;
  GamePlayGUI* gui = GamePlayGUI::instance();
  // Once the run has a score, the view opens further than the 200 set above, with the fog again
  // ending before the far clip.
  if (gui && gui->score > 0) {
    run::setFarClip(220);
    run::setFog(122.6f, 160.6f);
  }
  // The model and the jetpack object change over a second later, not at the moment the flight
  // ends.
  invoke("UniCornHide", 1);
}

void PlayerPowerManager::DisableMagnetText() {
  if (HudController* h = hud()) h->magnetText.setActive(false);
}

void PlayerPowerManager::Disable2xText() {
  if (HudController* h = hud()) h->text2x.setActive(false);
}

void PlayerPowerManager::UniCornHide() {
  // During a unicorn run the rider stays in place of the runner's model.
  if (!isUnicornRunPower) run::showModel(true);
  if (PlayerScript* player = PlayerScript::instance()) player->jetPackObject.setActive(false);
}

// Takes down only the widgets. The flag isUnicornRunPower is cleared by GameManager's method of
// the same name.
void PlayerPowerManager::DisableUnicornRun() {
  if (HudController* h = hud()) {
    h->doubleTapPower.setActive(false);
    h->doubleTapSpriteAnim.setActive(false);
  }
  // During a flight the model is hidden, so the run clip is left alone.
  if (!isJetpackEnabled) run::playOnModel("Run");
}

void PlayerPowerManager::resetRunAnim() { run::replayRunClip(); }

// Methods started through invoke are found by these names, so they must match the strings used
// above.
void PlayerPowerManager::describe(eng::TypeBuilder<PlayerPowerManager>& t) {
  t.field("isMagnetEnabled", &PlayerPowerManager::isMagnetEnabled)
      .field("isJetpackEnabled", &PlayerPowerManager::isJetpackEnabled)
      .field("isDoubleCoinsEnabled", &PlayerPowerManager::isDoubleCoinsEnabled)
      .field("isUnicornRunPower", &PlayerPowerManager::isUnicornRunPower)
      .field("isJetPackJustTurnedOff", &PlayerPowerManager::isJetPackJustTurnedOff)
      .method("EnableMagnet", &PlayerPowerManager::EnableMagnet)
      .method("EnableJetPack", &PlayerPowerManager::EnableJetPack)
      .method("EnableDoubleCoin", &PlayerPowerManager::EnableDoubleCoin)
      .method("DisableMagnet", &PlayerPowerManager::DisableMagnet)
      .method("DisableJetPack", &PlayerPowerManager::DisableJetPack)
      .method("DisableDoubleCoin", &PlayerPowerManager::DisableDoubleCoin)
      .method("DisableMagnetText", &PlayerPowerManager::DisableMagnetText)
      .method("Disable2xText", &PlayerPowerManager::Disable2xText)
      .method("UniCornHide", &PlayerPowerManager::UniCornHide)
      .method("DisableUnicornRun", &PlayerPowerManager::DisableUnicornRun)
      .method("resetRunAnim", &PlayerPowerManager::resetRunAnim);
}

}  // namespace game
