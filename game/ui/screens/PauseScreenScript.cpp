#include "game/ui/screens/PauseScreenScript.h"

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "game/core/Game.h"

namespace game {

eng::Ref<PauseScreenScript> PauseScreenScript::instance_;

PauseScreenScript* PauseScreenScript::instance() {
  PauseScreenScript* p = instance_.get();
  return p && !p->object().pendingDestroy() ? p : nullptr;
}

void PauseScreenScript::start() {
  instance_ = eng::Ref<PauseScreenScript>(this);
  transform().setPosition(kRestPosition);
}

void PauseScreenScript::BringItForward() {
  transform().setLocalPosition(kEntryPosition);
  eng::moveTo(object(), kShownPosition, kMoveSeconds, eng::Ease::OutBack);
}

void PauseScreenScript::SendItBack() { eng::moveTo(object(), kBackPosition, kMoveSeconds, eng::Ease::InBack); }

void PauseScreenScript::ResumeButtonClicked() {
  SendItBack();
  Game::gameState = Game::GameState::Playing;
  invoke("DestroyScreen", kDestroySeconds);
}

void PauseScreenScript::RestartButtonClicked() { leave(); }
void PauseScreenScript::MainMenuButtonClicked() { leave(); }

void PauseScreenScript::leave() {
  eng::moveTo(object(), kAwayPosition, kMoveSeconds, eng::Ease::InBack);
  invoke("DestroyScreen", kDestroySeconds);
}

void PauseScreenScript::DestroyScreen() { eng::Engine::get().destroy(&object()); }

}  // namespace game
