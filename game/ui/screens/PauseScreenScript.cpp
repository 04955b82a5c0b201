/*
 * Slides a board in and out with tweens and destroys it by a delayed call once it has left. Each
 * button starts the outward move and schedules DestroyScreen; only resume also changes the game
 * state.
 */
#include "game/ui/screens/PauseScreenScript.h"

#include "engine/anim/tween.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/Game.h"

namespace game {

PauseScreenScript* PauseScreenScript::instance() {
  // A screen already marked for destruction can still hold the claim, so it is reported as null.
  PauseScreenScript* p = claimedInstance();
  return p && !p->object().pendingDestroy() ? p : nullptr;
}

void PauseScreenScript::start() {
  claimInstance();
  transform().setPosition(kRestPosition);
}

void PauseScreenScript::BringItForward() {
  // The jump to the entry point gives the tween a fixed start, wherever the board was.
  transform().setLocalPosition(kEntryPosition);
  eng::moveTo(object(), kShownPosition, kMoveSeconds, eng::Ease::OutBack);
}

void PauseScreenScript::SendItBack() { eng::moveTo(object(), kBackPosition, kMoveSeconds, eng::Ease::InBack); }

void PauseScreenScript::ResumeButtonClicked() {
  SendItBack();
  // The state changes at once, while the board is still moving out.
  Game::gameState = Game::GameState::Playing;
  invoke("DestroyScreen", kDestroySeconds);
}

void PauseScreenScript::RestartButtonClicked() { leave(); }
void PauseScreenScript::MainMenuButtonClicked() { leave(); }

void PauseScreenScript::leave() {
  eng::moveTo(object(), kAwayPosition, kMoveSeconds, eng::Ease::InBack);
  // The 1.0 s delay outlasts the 0.8 s move, so the board finishes its slide before it is
  // destroyed.
  invoke("DestroyScreen", kDestroySeconds);
}

void PauseScreenScript::DestroyScreen() { eng::Engine::get().destroy(&object()); }

void PauseScreenScript::describe(eng::TypeBuilder<PauseScreenScript>& t) {
  t.method("BringItForward", &PauseScreenScript::BringItForward)
      .method("SendItBack", &PauseScreenScript::SendItBack)
      .method("ResumeButtonClicked", &PauseScreenScript::ResumeButtonClicked)
      .method("RestartButtonClicked", &PauseScreenScript::RestartButtonClicked)
      .method("MainMenuButtonClicked", &PauseScreenScript::MainMenuButtonClicked)
      .method("DestroyScreen", &PauseScreenScript::DestroyScreen);
}

}  // namespace game
