/*
 * Turns key presses of the current frame into calls to PlayerScript's swipe methods, only while a
 * run is playing on its HUD. Left and right pressed in one frame both act: from lane 1 the target
 * lane goes to 0 and back to 1.
 */
#include "game/runner/KeyboardControl.h"

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/run_state.h"

namespace game {

void KeyboardControl::update() {
  if (!onRunHud() || !runIsPlaying()) return;
  const eng::Input& in = eng::Engine::get().input();
  auto pressed = [&in](eng::Key a, eng::Key b) { return in.getKeyDown(a) || in.getKeyDown(b); };

  if (in.getKeyDown(eng::Key::Space) && !pausePanelShown() && !unicornRunOn()) requestUnicornRun();
  PlayerScript* player = PlayerScript::instance();
  if (!player) return;
  if (pressed(eng::Key::Left, eng::Key::A)) player->LeftSwiped();
  if (pressed(eng::Key::Right, eng::Key::D)) player->RightSwiped();
  if (pressed(eng::Key::Up, eng::Key::W)) player->UpSwiped();
  if (pressed(eng::Key::Down, eng::Key::S)) player->DownSwiped();
}

}  // namespace game
