// The autoplay bot's choice for one moment of a run: from the runner's lane, place and
// speed and the obstacles around it, which gesture (if any) a careful player makes now.
// Pure: no engine access, so the same inputs always give the same move.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "game/runner/runner_model.h"

namespace app::autoplay {

using game::runner::Hazard;
enum class Move { None, Left, Right, Up, Down };

struct Obstacle {
  Hazard hazard;
  eng::Aabb bounds;
};

struct RunnerView {
  int lane = 1;
  std::array<float, 3> laneX{-3.5f, 0, 3.5f};
  float backZ = 0, frontZ = 0;  // the runner's own extent along the track
  float halfWidth = 0.6f;
  float height = 3;             // of the runner's box, from its feet
  float speed = 50;             // forward units per second
  float feetY = 0, vy = 0;      // height and vertical speed
  float gravity = 120;
  float jumpSpeed = 40;         // upward speed a jump starts with
  float sideSpeed = 30;         // towards the target lane, units per second
  float ceiling = 30;           // the highest the feet go
  float frameSeconds = 1.0f / 60;
  bool grounded = true;
  bool rolling = false;
  float rollSecondsLeft = 0;    // of the current roll, as far as the bot knows
};

// Nothing, for a lane the bot cannot place (out of 0..2).
Move plan(const RunnerView& r, const std::vector<Obstacle>& obstacles);
// Towards something worth picking up (the day's letter) in another lane at wantedZ, one lane
// at a time, when the way there is open and stays open up to it; None otherwise.
Move seek(const RunnerView& r, const std::vector<Obstacle>& obstacles, int wantedLane, float wantedZ);
// While flying or falling back from the jetpack, with nothing to meet up there: the lane
// change (if any) towards the lane that is clear where the runner comes down.
Move planLanding(const RunnerView& r, float landingZ, const std::vector<Obstacle>& obstacles);

}  // namespace app::autoplay
