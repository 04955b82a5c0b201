/*
 * Decides whether and how the runner can get through a course by treating her motion as a finite
 * table of states, one horizontal and one vertical, that advance frame by frame. The constructor
 * builds both tables and the bit masks over them. A search turns the hazards into masks of killed
 * states, then steps back from the last frame and keeps the states that still have a living
 * successor. plan walks forward through those kept sets and picks one move per frame. The order of
 * the vertical table matters, because the backward step follows successors by shifting bits.
 */
#include "game/track/lane_planner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace game::lanes {

LanePlanner::LanePlanner(const RunnerModel& model) : model_(model) {
  const float dt = model_.frameSeconds;
  // Horizontal: the three lanes first (index = lane), then each lane change frame by frame,
  // then two frames of arrival per change, which still remember where the runner came from.
  for (int lane = 0; lane < 3; ++lane) {
    float x = model_.laneX[static_cast<size_t>(lane)];
    horiz_.push_back({x, x, true, lane});
  }
  // The -1 stays for changes that would leave the track: left from lane 0 and right from lane 2.
  for (auto& s : startChange_) s = {-1, -1};
  for (int from = 0; from < 3; ++from)
    for (int dir = 0; dir < 2; ++dir) {
      int to = from + (dir == 0 ? -1 : 1);
      if (to < 0 || to > 2) continue;
      float target = model_.laneX[static_cast<size_t>(to)];
      float x2 = model_.laneX[static_cast<size_t>(from)], x1 = x2, x = x2;
      bool first = true;
      int arrivalFrames = 0;
      // Until the runner has been in the new lane for two frames.
      while (arrivalFrames < 2) {
        x2 = x1;
        x1 = x;
        x = runner::sideStep(x, target, model_.sideSpeed, dt);
        // The exact comparison needs sideStep to end on the target itself, not merely near it. At
        // the default 30 units/s and 60 frames/s, 3.5 units take 7 frames, so a change has 8
        // states and the four changes with the three lanes make 35.
        if (x == target) ++arrivalFrames;
        int idx = static_cast<int>(horiz_.size());
        horiz_.push_back({std::min({x, x1, x2}), std::max({x, x1, x2}), false, -1});
        if (first) startChange_[static_cast<size_t>(from)][static_cast<size_t>(dir)] = idx;
        else horiz_[static_cast<size_t>(idx - 1)].next = idx;
        first = false;
        if (horiz_.size() > 4096) break;  // a side speed of zero: never arrives
      }
      // Lane states sit at indices 0 to 2, so the lane number is also the index of its steady
      // state.
      horiz_.back().next = to;
    }
  // Reach keeps its horizontal states in one 64-bit word, which sets this limit.
  if (horiz_.size() > 64) {
    eng::logError("LanePlanner: ", horiz_.size(),
                  " horizontal states exceed 64; use a longer frame or a faster side speed");
    usable_ = false;
  }

  // Vertical: the ground, the jump's airborne frames, two frames after landing, the roll.
  vert_.push_back({0, 0, false, true, 0});
  jump1_ = static_cast<int>(vert_.size());
  {
    // The runner's own step, from a jump on the ground.
    float vy = runner::jumpStartSpeed(0, model_.jumpSpeed), y = 0, y1 = 0, y2 = 0;
    // The guard ends the loop when the gravity is too weak to bring the runner down.
    for (int guard = 0; guard < 2000; ++guard) {
      const runner::VerticalStep s = runner::verticalStep(vy, model_.gravity, true, dt);
      vy = s.vy;
      float next = y + s.dy;
      y2 = y1;
      y1 = y;
      y = std::max(0.0f, next);
      vert_.push_back({std::min({y, y1, y2}), std::max({y, y1, y2}), false, false, -1});
      if (y <= 0) break;  // landed: the controller stops at the ground
    }
    // The landing frame is on the ground; one more before the runner may jump again.
    y2 = y1;
    y1 = y;
    vert_.push_back({0, std::max(y1, y2), false, false, -1});
  }
  for (size_t v = static_cast<size_t>(jump1_); v + 1 < vert_.size(); ++v) vert_[v].next = static_cast<int>(v + 1);
  vert_.back().next = kGround;
  roll1_ = static_cast<int>(vert_.size());
  // The small addition keeps a quotient like 59.9999 from losing a whole frame. A roll of 1 s at
  // 60 frames/s gives 59 states, one frame fewer than the roll lasts.
  int rollFrames = static_cast<int>(std::floor(model_.rollSeconds / dt + 1e-3f)) - 1;
  for (int r = 0; r < std::max(1, rollFrames); ++r) {
    vert_.push_back({0, 0, true, true, -1});
    if (r > 0) vert_[vert_.size() - 2].next = static_cast<int>(vert_.size() - 1);
  }
  vert_.back().next = kGround;
  if (vert_.size() > kMaxVertical) {
    eng::logError("LanePlanner: ", vert_.size(), " vertical states exceed ", kMaxVertical,
                  "; use a longer frame or a shorter roll");
    usable_ = false;
    // The cut keeps the mask loop below inside the bitset; with usable_ false, survivable and plan
    // return before they read the tables.
    vert_.resize(kMaxVertical);
    vert_.back().next = kGround;
  }
  // These masks let backward treat all vertical states of one horizontal state at once instead of
  // calling successor for each pair.
  for (size_t v = 0; v < vert_.size(); ++v) {
    int n = vert_[v].next;
    if (n == static_cast<int>(v) + 1) chainMask_.set(v);
    if (n == kGround) toGround_.set(v);
    if (vert_[v].rolling) rollMask_.set(v);
    if (vert_[v].canJump) canJumpMask_.set(v);
  }
}

LanePlanner::StateSet LanePlanner::steadySet() const {
  StateSet s = emptySet();
  for (int lane = 0; lane < 3; ++lane) s[static_cast<size_t>(lane)].set(kGround);
  return s;
}

int LanePlanner::frames(const Course& course, float speed) const {
  float step = speed * model_.frameSeconds;
  // The subtraction stops rounding noise from adding a frame: 20.00001 steps count as 20. A speed
  // of zero or less gives 0 frames.
  return step > 0 ? static_cast<int>(std::ceil(course.length / step - 1e-4f)) : 0;
}

std::vector<LanePlanner::Reach> LanePlanner::reachOf(const Course& course) const {
  const float halfW = model_.size.x * 0.5f + model_.margin, halfD = model_.size.z * 0.5f + model_.margin;
  std::vector<Reach> out;
  for (const HazardBox& hb : course.boxes) {
    const eng::Aabb& b = hb.box;
    // The runner's half depth and margin go into the z range here, so deadAt can treat her as a
    // point. With the default 0.6 + 0.2, a box from 10 to 12 reaches from 9.2 to 12.8.
    Reach r{b.min.z - halfD, b.max.z + halfD, 0, {}};
    for (size_t v = 0; v < vert_.size(); ++v) {
      const Vertical& vs = vert_[v];
      if (!runner::kills(hb.hazard, vs.rolling)) continue;
      bool overlaps = vs.yLow - model_.margin <= b.max.y && vs.yHigh + model_.size.y + model_.margin >= b.min.y;
      if (overlaps || hb.hazard == Hazard::DeadlyAtAnyHeight) r.vertical.set(v);
    }
    for (size_t h = 0; h < horiz_.size() && h < 64; ++h)
      if (horiz_[h].xLow - halfW <= b.max.x && horiz_[h].xHigh + halfW >= b.min.x) r.horizontal |= uint64_t{1} << h;
    // A box that no state can touch is dropped, which spares deadAt the work on every frame.
    if (r.horizontal && r.vertical.any()) out.push_back(r);
  }
  return out;
}

void LanePlanner::deadAt(const std::vector<Reach>& reach, float speed, int frame, StateSet& dead) const {
  for (auto& d : dead) d.reset();
  const float step = speed * model_.frameSeconds;
  // The runner's own extent is in the reach; here only the ground it swept in two frames.
  const float zLow = static_cast<float>(frame - 2) * step, zHigh = static_cast<float>(frame) * step;
  for (const Reach& r : reach) {
    if (r.zMin > zHigh || r.zMax < zLow) continue;
    // m &= m - 1 clears the lowest set bit, so the loop visits just the horizontal states this
    // hazard touches.
    for (uint64_t m = r.horizontal; m; m &= m - 1) dead[static_cast<size_t>(__builtin_ctzll(m))] |= r.vertical;
  }
}

LanePlanner::StateSet LanePlanner::backward(const Course& course, float speed, const StateSet& goal,
                                            std::vector<StateSet>* keep) const {
  const int T = frames(course, speed);
  const std::vector<Reach> reach = reachOf(course);
  StateSet dead = emptySet(), next = emptySet(), now = emptySet();
  VerticalSet all;
  for (size_t v = 0; v < vert_.size(); ++v) all.set(v);
  deadAt(reach, speed, T, dead);
  // The last frame obeys the hazards too: a goal state inside one does not count as reached.
  for (size_t h = 0; h < horiz_.size(); ++h) next[h] = (goal.empty() ? all : goal[h]) & ~dead[h] & all;
  if (keep) {
    keep->assign(static_cast<size_t>(T) + 1, StateSet{});
    (*keep)[static_cast<size_t>(T)] = next;
  }
  // The states that a "nothing changes" frame leads to, seen from before it.
  auto beforeNext = [&](const VerticalSet& a) {
    // Bit v + 1 moves down to v and counts only if v really leads to v + 1. The ground has many
    // predecessors that are not its neighbours, so it needs its own mask.
    VerticalSet w = (a >> 1) & chainMask_;
    if (a.test(kGround)) w |= toGround_;
    return w;
  };
  for (int t = T - 1; t >= 0; --t) {
    deadAt(reach, speed, t, dead);
    for (size_t h = 0; h < horiz_.size(); ++h) {
      const VerticalSet& ahead = next[static_cast<size_t>(horiz_[h].next)];
      VerticalSet w = beforeNext(ahead);
      // A jump or a roll keeps the horizontal motion going, so both look at the same entry as
      // doing nothing. This and the lane changes below must agree with successor, or plan could
      // find no move from a state marked alive.
      if (ahead.test(static_cast<size_t>(jump1_)) || ahead.test(static_cast<size_t>(roll1_))) w |= canJumpMask_;
      if (horiz_[h].steady)
        for (int dir = 0; dir < 2; ++dir) {
          int h2 = startChange_[h][static_cast<size_t>(dir)];
          if (h2 < 0) continue;
          const VerticalSet& a = next[static_cast<size_t>(h2)];
          VerticalSet c = beforeNext(a) & ~rollMask_;
          if (a.test(kGround)) c |= rollMask_;  // a lane change ends a roll
          w |= c;
        }
      now[h] = w & ~dead[h];
    }
    // After the swap, next holds frame t; now keeps stale sets, which the following pass
    // overwrites entry by entry.
    std::swap(now, next);
    if (keep) (*keep)[static_cast<size_t>(t)] = next;
  }
  return next;
}

LanePlanner::StateSet LanePlanner::survivable(const Course& course, float speed, const StateSet& goal) const {
  if (!usable_) return emptySet();
  return backward(course, speed, goal, nullptr);
}

// Returns the next horizontal state, or -1 if the move is not allowed. vOut may already be written
// when a change off an outer lane returns -1, so the result must be checked before vOut is used.
int LanePlanner::successor(int h, int v, Move m, int& vOut) const {
  const Horizontal& hs = horiz_[static_cast<size_t>(h)];
  const Vertical& vs = vert_[static_cast<size_t>(v)];
  switch (m) {
    case Move::None:
      vOut = vs.next;
      return hs.next;
    case Move::Left:
    case Move::Right: {
      if (!hs.steady) return -1;
      vOut = vs.rolling ? kGround : vs.next;
      return startChange_[static_cast<size_t>(h)][m == Move::Left ? 0 : 1];
    }
    case Move::Jump:
    case Move::Roll:
      if (!vs.canJump) return -1;
      vOut = m == Move::Jump ? jump1_ : roll1_;
      return hs.next;
  }
  return -1;
}

std::optional<std::vector<Move>> LanePlanner::plan(const Course& course, float speed, int lane,
                                                   const StateSet& goal) const {
  if (!usable_) return std::nullopt;
  std::vector<StateSet> alive;
  backward(course, speed, goal, &alive);
  int h = steadyLane(lane), v = kGround;
  // No living state at frame 0 means no way through, whatever the moves.
  if (!alive[0][static_cast<size_t>(h)].test(static_cast<size_t>(v))) return std::nullopt;
  std::vector<Move> moves;
  for (size_t t = 0; t + 1 < alive.size(); ++t) {
    bool found = false;
    // The first move that leads to a living state is taken without backtracking, since each such
    // state has a way to the end. None comes first, so the runner acts only when carrying on would
    // leave no way through.
    for (Move m : {Move::None, Move::Left, Move::Right, Move::Jump, Move::Roll}) {
      int v2 = 0;
      int h2 = successor(h, v, m, v2);
      if (h2 < 0 || !alive[t + 1][static_cast<size_t>(h2)].test(static_cast<size_t>(v2))) continue;
      moves.push_back(m);
      h = h2;
      v = v2;
      found = true;
      break;
    }
    if (!found) return std::nullopt;  // cannot happen: alive states always have a way on
  }
  return moves;
}

}  // namespace game::lanes
