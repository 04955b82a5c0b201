/*
 * Turns a double tap into a unicorn-run request. update times the press and keeps the latest touch
 * in a field, and the routine reads that field after its wait, so a second tap made meanwhile is
 * what it sees.
 */
#include "game/runner/DoubleTapScript.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/Game.h"
#include "game/runner/run_state.h"

namespace game {

void DoubleTapScript::update() {
  const eng::Input& in = eng::Engine::get().input();
  // The press time is cleared only by a frame without touches.
  if (in.touchCount() == 0) {
    touchDuration = 0;
    return;
  }
  touchDuration += eng::deltaTime();
  touch = in.getTouch(0);
  if (touch.phase == eng::TouchPhase::Ended && touchDuration < kMaxPressSeconds) startRoutine("DoubleTap");
}

eng::Routine DoubleTapScript::DoubleTap() {
  co_await eng::WaitSeconds{kWaitSeconds};
  if (touch.tapCount != 2) co_return;
  if (!unicornRunOn() && Game::gameState != Game::GameState::GameOver) requestUnicornRun();
  // The second tap started its own routine; it must not ask again.
  stopRoutine("DoubleTap");
}

void DoubleTapScript::describe(eng::TypeBuilder<DoubleTapScript>& t) {
  t.routine("DoubleTap", &DoubleTapScript::DoubleTap);
}

}  // namespace game
