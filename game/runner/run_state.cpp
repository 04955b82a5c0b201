/*
 * Answers questions about the run by asking the other subsystems afresh on every call, with
 * nothing cached, and wraps the starting and stopping of model clips. Manager lookups are tested
 * for null, so the callers need no checks of their own.
 */
#include "game/runner/run_state.h"

#include "engine/anim/animation.h"
#include "engine/core/object.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/ui/hud/HudController.h"

namespace game {

bool onRunHud() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->currentState == GameState::HUDController;
}

bool runIsPlaying() { return Game::gameState == Game::GameState::Playing; }

bool jetpackOn() {
  PlayerPowerManager* ppm = PlayerPowerManager::instance();
  return ppm && ppm->isJetpackEnabled;
}

bool unicornRunOn() {
  PlayerPowerManager* ppm = PlayerPowerManager::instance();
  return ppm && ppm->isUnicornRunPower;
}

// A missing HudController or an unset panel reads as not paused, so SwipeControl goes on counting
// taps.
bool pausePanelShown() {
  HudController* hud = HudController::Instance();
  eng::Object* panel = hud ? hud->pausePanel.get() : nullptr;
  return panel && panel->activeSelf();
}

// Does not test for a unicorn run already on; SwipeControl checks unicornRunOn before it calls.
void requestUnicornRun() {
  if (GameManager* gm = GameManager::Instance()) gm->UnicornActiveOnDoubleTap();
}

eng::Animation* clipPlayer(const eng::ObjRef& model) {
  eng::Object* o = model.get();
  return o ? o->getComponentInChildren<eng::Animation>(true) : nullptr;
}

// Finds the clip player again on each call and skips a model that has none.
void playClip(const eng::ObjRef& model, const std::string& clip) {
  if (eng::Animation* a = clipPlayer(model)) a->play(clip);
}

void stopClip(const eng::ObjRef& model, const std::string& clip) {
  if (eng::Animation* a = clipPlayer(model)) a->stop(clip);
}

}  // namespace game
