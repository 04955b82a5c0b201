// The game's own loop in the window: real time, a frame per display refresh (vsync, or a
// wait when the display does not block), at most 0.1 s of game time per frame, fewer
// frames on still menus, none while minimised.
#pragma once

#include <optional>

#include "engine/runtime/engine.h"
#include "engine/sdl/game_window.h"

namespace app {

// With a fixed render scale the 3D pass keeps it; without, the scale follows the frames' work.
void runRealtime(eng::Engine& engine, eng::sdl::GameWindow& window, std::optional<float> fixedRenderScale);

}  // namespace app
