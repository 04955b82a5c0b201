// Pointer presses on 3D objects: the ray from the main camera through a screen point, bent
// the way the renderer bends the world, so a press lands on what the player sees. A seen
// point d units ahead was drawn from the unbent point shifted back by curve * d^2, so in
// the world the ray is a parabola; it is followed in short chords through each collider.
#pragma once

#include "engine/core/math.h"

namespace eng {

class Collider;
class World;

struct PickHit {
  Collider* collider = nullptr;
  float depth = 0;  // distance ahead of the camera, along its view axis
};

// The nearest enabled collider on an active object under the screen point (pixels, y up,
// on the engine's screen), or an empty hit when nothing is there or no camera is shown.
PickHit pickCollider(World& world, Vec2 screenPoint);

}  // namespace eng
