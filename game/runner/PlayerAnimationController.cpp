/*
 * Picks the runner's clip and model visibility from the run state at the moment of the call.
 * PlayerScript calls PlayRunAnimation directly on landing and schedules it by name after a roll or
 * a grounded lane change, so a unicorn run or jetpack may have started since it was scheduled.
 */
#include "game/runner/PlayerAnimationController.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/core/Game.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/run_state.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"

namespace game {

void PlayerAnimationController::awake() { claimInstance(); }

void PlayerAnimationController::PlayRunAnimation() {
  PlayerScript* player = PlayerScript::instance();
  // Cleared before the phase check, so a roll ends even when no clip is to be played.
  if (player) player->isRolling = false;
  const Game::GameState phase = Game::gameState;
  if (phase != Game::GameState::Playing && phase != Game::GameState::GameOver) return;
  const bool unicorn = unicornRunOn();
  const bool jetpack = jetpackOn();
  if (unicorn && !jetpack) {
    if (player) player->playerFBX.setActive(false);
    girlsSittingOnUnicornAnim();
    transform().setLocalRotation(eng::Quat::identity());
  }
  // In GameOver the death clip stays.
  if (!unicorn && !jetpack && phase != Game::GameState::GameOver) {
    if (player) playClip(player->playerFBX, "Run");
    transform().setLocalRotation(eng::Quat::identity());
  }
  // With the unicorn and the jetpack both on, no branch applies and the model and clip are left
  // alone.
  if (jetpack && !unicorn && player) player->playerFBX.setActive(false);
}

void PlayerAnimationController::girlsSittingOnUnicornAnim() {
  GamePlayManager* gpm = GamePlayManager::instance();
  if (!gpm) return;
  for (const eng::ObjRef& rider : gpm->unicornGirls) playClip(rider, "Flying");
}

// Brings back the run clip and fills the double-tap bar; outside a playing run neither happens.
void PlayerAnimationController::OnUnicornRunDisable() {
  if (!runIsPlaying()) return;
  if (PlayerScript* player = PlayerScript::instance()) playClip(player->playerFBX, "Run");
  if (HudController* hud = HudController::Instance())
    if (eng::Image* bar = hud->doubleTapPowerBar.get()) bar->setFill(1);
}

void PlayerAnimationController::describe(eng::TypeBuilder<PlayerAnimationController>& t) {
  t.method("PlayRunAnimation", &PlayerAnimationController::PlayRunAnimation)
      .method("girlsSittingOnUnicornAnim", &PlayerAnimationController::girlsSittingOnUnicornAnim)
      .method("OnUnicornRunDisable", &PlayerAnimationController::OnUnicornRunDisable);
}

}  // namespace game
