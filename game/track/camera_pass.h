// Whether the main camera has passed a point of the track: the test every clean-up marker
// (obstacles, coins, platforms, pickups) makes on its beat.
#pragma once

#include "engine/core/object.h"

namespace game {

// True once the transform lies behind the main camera (a smaller z); false while there is no
// main camera.
bool passedByMainCamera(const eng::Transform& t);

}  // namespace game
