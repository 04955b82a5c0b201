// Whether the main camera has passed a point of the track: the test every clean-up marker
// (obstacles, coins, platforms, pickups) makes on its beat.
#pragma once

#include "engine/core/object.h"

namespace game {

// True once the transform lies behind the main camera (a smaller z); false while there is no
// main camera. Dozens of markers ask in one frame: the camera's z is worked out again only
// when the camera or one of its parents has moved, or another camera took over.
bool passedByMainCamera(const eng::Transform& t);

}  // namespace game
