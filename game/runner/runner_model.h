// How the runner moves and what each tagged volume does to her, in one place: the runner
// itself steps by these functions, and the fairness planner and the autoplay bot predict
// her with the same ones, so a way they find is a way the game allows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace game::runner {

inline constexpr float kTerminalFallSpeed = 80;  // units/s, the fastest fall
inline constexpr float kJetPackClimbFactor = 0.8f;
inline constexpr float kFastFallGravity = 1000;  // units/s², a roll in the air
inline constexpr double kRollSeconds = 1.0;

// The run velocity on the ground per unit of speed, in the runner's own frame: forward at
// the boost, and climbing with the jetpack on.
eng::Vec3 groundDirection(float speedBoost, int jetPackActive);

// x after one frame of the side step towards the target lane (no collision test).
float sideStep(float x, float targetX, float sideSpeedPerSecond, float dt);

struct VerticalStep {
  float vy;  // vertical speed after the frame
  float dy;  // height moved in the frame
};
// One frame of vertical motion: gravity (none while the jetpack flies), the fall limit,
// and the height moved by the mean of the speeds before and after, so a jump reaches the
// same height in the same time at any frame rate.
VerticalStep verticalStep(float vy, float gravity, bool gravityOn, float dt);

// The vertical speed a jump starts with. On the ground the speed only presses the runner
// down by one frame of gravity, so the jump starts from rest.
float jumpStartSpeed(float vy, float jumpSpeed);
// The vertical speed right after a roll: pulled down by the jump speed.
float rollVerticalSpeed(float vy, float jumpSpeed);
// Gravity after a roll: a roll in the air is a fast fall.
float rollGravity(bool grounded, float gravity);

// Seconds until the feet reach the ground from height y at vertical speed vy, frame by
// frame, held under the ceiling as the runner is.
float secondsToGround(float y, float vy, float gravity, float ceiling, float dt);

enum class Hazard : uint8_t {
  Deadly,               // small barricades, tunnels, water
  DeadlyUnlessRolling,  // large barricades
  // Trains and their side faces: a car kills, its side bounces the runner back. Dodged by
  // changing lane, never by hopping over a car's corner at the top of a jump.
  DeadlyAtAnyHeight,
};

// What touching a volume with this tag does to a runner without a power-up, or nothing
// when it is harmless.
std::optional<Hazard> hazardForTag(std::string_view tag);
// Whether the hazard kills a runner without a power-up, rolling or not.
bool kills(Hazard h, bool rolling);

}  // namespace game::runner
