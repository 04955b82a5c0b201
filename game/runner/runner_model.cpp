/*
 * Computes the runner's motion and the effect of hazard tags from arguments alone, with no stored
 * state, so a prediction can step ahead without disturbing the real runner. secondsToGround
 * repeats verticalStep, and kills judges the hazard that hazardForTag returns.
 */
#include "game/runner/runner_model.h"

#include <algorithm>

#include "game/gameplay/Tags.h"

namespace game::runner {

eng::Vec3 groundDirection(float speedBoost, int jetPackActive) {
  return {0, speedBoost * static_cast<float>(jetPackActive) * kJetPackClimbFactor, speedBoost};
}

float sideStep(float x, float targetX, float sideSpeedPerSecond, float dt) {
  return eng::moveTowards(x, targetX, sideSpeedPerSecond * dt);
}

VerticalStep verticalStep(float vy, float gravity, bool gravityOn, float dt) {
  // The starting speed is limited too, so a vy of -100 moves as -80. With vy 10, gravity 50 and dt
  // 0.1, the speed after is 5 and dy is 0.5 * 15 * 0.1 = 0.75.
  const float before = std::max(-kTerminalFallSpeed, vy);
  float after = gravityOn ? vy - gravity * dt : vy;
  after = std::max(-kTerminalFallSpeed, after);
  return {after, 0.5f * (before + after) * dt};
}

// Only downward speed is dropped: with a jump speed of 20, a vy of -3 starts at 20 and a vy of 5
// at 25.
float jumpStartSpeed(float vy, float jumpSpeed) { return std::max(vy, 0.0f) + jumpSpeed; }

float rollVerticalSpeed(float vy, float jumpSpeed) { return vy - jumpSpeed; }

float rollGravity(bool grounded, float gravity) { return grounded ? gravity : kFastFallGravity; }

float secondsToGround(float y, float vy, float gravity, float ceiling, float dt) {
  if (dt <= 0 || (y <= 0 && vy <= 0)) return 0;
  float t = 0;
  // A minute of falling is far past any height the runner reaches.
  for (int frame = 0; frame < 3600; ++frame) {
    VerticalStep s = verticalStep(vy, gravity, true, dt);
    vy = s.vy;
    // The ceiling holds the height but not vy, so the drop begins only once gravity has used up
    // the upward speed.
    y = std::min(y + s.dy, ceiling);
    t += dt;
    if (y <= 0) break;
  }
  return t;
}

std::optional<Hazard> hazardForTag(std::string_view tag) {
  if (tag == tags::kTrain || tag == tags::kSideCollider) return Hazard::DeadlyAtAnyHeight;
  if (tag == tags::kSmallBarigade || tag == tags::kTunnel || tag == tags::kWater) return Hazard::Deadly;
  if (tag == tags::kLargeBarigade) return Hazard::DeadlyUnlessRolling;
  return std::nullopt;
}

bool kills(Hazard h, bool rolling) { return h != Hazard::DeadlyUnlessRolling || !rolling; }

}  // namespace game::runner
