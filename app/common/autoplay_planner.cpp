#include "app/common/autoplay_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::autoplay {
namespace {

constexpr float kMargin = 0.25f;
constexpr float kGestureSeconds = 0.14f;     // from the first touch to the recognised swipe
constexpr float kLaneChangeSlackSeconds = 0.04f;  // beyond the gesture and the sideways move
constexpr float kJumpableHeight = 1.8f;      // a jump clears volumes up to this top...
constexpr float kJumpableLength = 12;        // ...and this long
constexpr float kFar = std::numeric_limits<float>::infinity();

// The x band a runner in that lane (or moving between two lanes) sweeps.
struct Band {
  float low, high;
};
Band laneBand(const RunnerView& r, int from, int to) {
  float a = r.laneX[static_cast<size_t>(from)], b = r.laneX[static_cast<size_t>(to)];
  return {std::min(a, b) - r.halfWidth - kMargin, std::max(a, b) + r.halfWidth + kMargin};
}
bool inBand(const Obstacle& o, Band b) { return o.bounds.max.x > b.low && o.bounds.min.x < b.high; }
// Above a runner on the ground: only a jump can reach it.
bool overhead(const RunnerView& r, const Obstacle& o) { return o.bounds.min.y > r.height + kMargin; }
bool validLane(int lane) { return lane >= 0 && lane <= 2; }
// From the first touch until the runner stands in the next lane, at her side speed.
float laneChangeSeconds(const RunnerView& r) {
  float gap = std::abs(r.laneX[1] - r.laneX[0]);
  return kGestureSeconds + (r.sideSpeed > 0 ? gap / r.sideSpeed : 0) + kLaneChangeSlackSeconds;
}
// Time in the air of a jump from the ground, as the runner moves.
float jumpSeconds(const RunnerView& r) {
  return game::runner::secondsToGround(0, game::runner::jumpStartSpeed(0, r.jumpSpeed), r.gravity, r.ceiling,
                                       r.frameSeconds);
}
float secondsToGround(const RunnerView& r) {
  return game::runner::secondsToGround(r.feetY, r.vy, r.gravity, r.ceiling, r.frameSeconds);
}
bool jumpable(const Obstacle& o) {
  return o.hazard == Hazard::Deadly && o.bounds.max.y <= kJumpableHeight &&
         o.bounds.max.z - o.bounds.min.z <= kJumpableLength;
}
bool ahead(const RunnerView& r, const Obstacle& o) { return o.bounds.max.z >= r.backZ; }

// Distance to the near face of the first volume in the lane that neither a jump nor a roll
// gets the runner past; negative while beside one.
float firstBlock(const RunnerView& r, const std::vector<Obstacle>& obs, int lane) {
  float best = kFar;
  Band band = laneBand(r, lane, lane);
  for (const Obstacle& o : obs) {
    if (!ahead(r, o) || !inBand(o, band) || overhead(r, o)) continue;
    if (o.hazard == Hazard::DeadlyUnlessRolling || jumpable(o)) continue;
    best = std::min(best, o.bounds.min.z - r.frontZ);
  }
  return best;
}

// Whether the runner may move into the lane now: nothing from just behind it to where
// the move ends, in lane or on the way (tunnel walls, the side faces of trains).
bool enterable(const RunnerView& r, const std::vector<Obstacle>& obs, int lane) {
  if (lane < 0 || lane > 2) return false;
  Band way = laneBand(r, r.lane, lane);
  Band there = laneBand(r, lane, lane);
  float reach = r.frontZ + r.speed * laneChangeSeconds(r) + 2;
  // A barricade met right after arriving leaves no time for the jump or roll it needs.
  float react = r.frontZ + r.speed * (laneChangeSeconds(r) + kGestureSeconds) + 6;
  for (const Obstacle& o : obs) {
    if (overhead(r, o) || o.bounds.max.z <= r.backZ - 1.5f) continue;
    if (inBand(o, way) && o.bounds.min.z < reach) return false;
    if (inBand(o, there) && o.bounds.min.z < react) return false;
  }
  return true;
}

// The nearest volume ahead in the lane that a jump or a roll handles.
const Obstacle* nextHurdle(const RunnerView& r, const std::vector<Obstacle>& obs) {
  const Obstacle* best = nullptr;
  Band band = laneBand(r, r.lane, r.lane);
  for (const Obstacle& o : obs) {
    if (!ahead(r, o) || !inBand(o, band) || overhead(r, o)) continue;
    if (o.hazard != Hazard::DeadlyUnlessRolling && !jumpable(o)) continue;
    if (!best || o.bounds.min.z < best->bounds.min.z) best = &o;
  }
  return best;
}

// A jump from here must not meet a roof or anything tall before it lands.
bool clearToJump(const RunnerView& r, const std::vector<Obstacle>& obs) {
  Band band = laneBand(r, r.lane, r.lane);
  float land = r.frontZ + r.speed * (kGestureSeconds + jumpSeconds(r)) + 1;
  for (const Obstacle& o : obs)
    if (ahead(r, o) && inBand(o, band) && o.bounds.min.z < land && !jumpable(o) &&
        o.hazard != Hazard::DeadlyUnlessRolling)
      return false;
  return true;
}

Move toward(int from, int to) { return to < from ? Move::Left : Move::Right; }

}  // namespace

Move plan(const RunnerView& r, const std::vector<Obstacle>& obs) {
  if (!validLane(r.lane)) return Move::None;
  float horizon = std::max(60.0f, r.speed * 2.2f);
  std::array<float, 3> clear{};
  for (int l = 0; l < 3; ++l) clear[static_cast<size_t>(l)] = std::min(firstBlock(r, obs, l), horizon);
  int cur = r.lane;
  float here = clear[static_cast<size_t>(cur)];
  const Obstacle* hurdle = nextHurdle(r, obs);
  float hurdleDistance = hurdle ? hurdle->bounds.min.z - r.frontZ : kFar;
  // A roll under a large barricade must not be cut short by a lane change.
  bool committedToRoll =
      r.rolling && hurdle && hurdle->hazard == Hazard::DeadlyUnlessRolling && hurdleDistance < r.speed * 0.6f;

  if (here < horizon && !committedToRoll) {
    // Head for the lane whose way stays open longest; the nearer side wins a tie.
    int best = cur;
    for (int l : {cur - 1, cur + 1, cur - 2, cur + 2}) {
      if (l < 0 || l > 2) continue;
      if (clear[static_cast<size_t>(l)] > clear[static_cast<size_t>(best)] + 1) best = l;
    }
    if (best != cur) {
      int step = cur + (best > cur ? 1 : -1);
      if (enterable(r, obs, step)) return toward(cur, step);
      int other = cur - (best > cur ? 1 : -1);
      if (here < r.speed * 0.6f + 6 && enterable(r, obs, other) && clear[static_cast<size_t>(other)] > here)
        return toward(cur, other);
    }
  }

  if (hurdle) {
    float lead = r.speed * kGestureSeconds;
    // Coming down just before a low obstacle: the jump's swipe is recognised as the
    // runner lands.
    if (!r.grounded && r.vy < 0 && hurdle->hazard == Hazard::Deadly) {
      float toGround = secondsToGround(r);
      if (toGround <= kGestureSeconds && hurdleDistance < lead + 10 && clearToJump(r, obs)) return Move::Up;
    }
    if (hurdle->hazard == Hazard::DeadlyUnlessRolling) {
      // A new roll, or one more to outlast a roll that would end before the barricade.
      bool rollLasts = r.rolling && r.rollSecondsLeft * r.speed > hurdleDistance + 3;
      if (!rollLasts && hurdleDistance < lead + 8 && hurdleDistance > -0.5f) return Move::Down;
    } else if (r.grounded && hurdleDistance < lead + 10 && hurdleDistance > lead + 2 && clearToJump(r, obs)) {
      return Move::Up;
    }
  }
  return Move::None;
}

Move seek(const RunnerView& r, const std::vector<Obstacle>& obs, int wantedLane, float wantedZ) {
  if (!r.grounded || r.rolling || r.lane < 0 || r.lane > 2 || wantedLane < 0 || wantedLane > 2 ||
      wantedLane == r.lane)
    return Move::None;
  float distance = wantedZ - r.frontZ;
  if (distance < r.speed * laneChangeSeconds(r) + 2) return Move::None;  // too late to get there
  int step = r.lane + (wantedLane > r.lane ? 1 : -1);
  if (!enterable(r, obs, step) || firstBlock(r, obs, step) < distance + 4) return Move::None;
  return toward(r.lane, step);
}

Move planLanding(const RunnerView& r, float landingZ, const std::vector<Obstacle>& obs) {
  if (!validLane(r.lane)) return Move::None;
  // The last stretch of the fall passes at obstacle height too.
  RunnerView there = r;
  there.backZ = landingZ - 30;
  there.frontZ = landingZ;
  int best = r.lane;
  float bestClear = std::min(firstBlock(there, obs, best), 120.0f);
  for (int l : {r.lane - 1, r.lane + 1, r.lane - 2, r.lane + 2}) {
    if (l < 0 || l > 2) continue;
    float c = std::min(firstBlock(there, obs, l), 120.0f);
    if (c > bestClear + 1) {
      best = l;
      bestClear = c;
    }
  }
  return best == r.lane ? Move::None : toward(r.lane, best);
}

}  // namespace app::autoplay
