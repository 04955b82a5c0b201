// Finds a way through a stretch of track for the runner, frame by frame, with the
// runner's own move numbers: lane changes at the side speed, jumps with the jump speed and
// gravity, rolls that are safe under large barricades for the roll's length. The fairness
// test runs it over every block template; an autoplay bot can run it over what lies ahead.
//
// The planner is cautious where the game is lenient, so a way it finds is a real way:
// it never retargets a lane change halfway, treats a lane change during a roll as the
// roll's end, never rolls in the air, and keeps clear of the side faces of trains (which
// would bounce the runner back) as well as of everything that kills.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/runner/runner_model.h"

namespace game::lanes {

struct RunnerModel {
  std::array<float, 3> laneX{-3.5f, 0.0f, 3.5f};
  float sideSpeed = 30;     // units/s towards the target lane
  float jumpSpeed = 40;     // upward speed a jump starts with
  float gravity = 120;      // units/s²
  float frameSeconds = 1.0f / 60.0f;
  float rollSeconds = static_cast<float>(runner::kRollSeconds);  // safe under large barricades this long
  eng::Vec3 size{1.2f, 3.0f, 1.2f};  // the runner's box; its position is at the feet
  float margin = 0.2f;      // added around the runner's box on every side
};

using runner::Hazard;
using runner::hazardForTag;

struct HazardBox {
  eng::Aabb box;  // world units, z along the track from the course's start
  Hazard hazard;
};

struct Course {
  float length = 0;  // the runner goes from z = 0 to z = length
  std::vector<HazardBox> boxes;
};

enum class Move : uint8_t { None, Left, Right, Jump, Roll };

class LanePlanner {
 public:
  static constexpr size_t kMaxVertical = 256;
  using VerticalSet = std::bitset<kMaxVertical>;
  // One bit set per horizontal state: bit v of entry h is the state (h, v).
  using StateSet = std::vector<VerticalSet>;

  explicit LanePlanner(const RunnerModel& model);

  const RunnerModel& model() const { return model_; }
  // In `lane`, on the ground, not rolling.
  int steadyLane(int lane) const { return lane; }
  static constexpr int kGround = 0;
  StateSet emptySet() const { return StateSet(horiz_.size()); }
  // Every state in a lane, on the ground, not rolling.
  StateSet steadySet() const;

  // States at z = 0 from which the runner reaches z = length alive and in one of `goal`
  // (every state when goal is empty).
  StateSet survivable(const Course& course, float speed, const StateSet& goal = {}) const;
  // One move per frame from `lane` (steady) to the course's end in `goal`, or nothing.
  std::optional<std::vector<Move>> plan(const Course& course, float speed, int lane,
                                        const StateSet& goal = {}) const;

  // Frame count of a course at that speed.
  int frames(const Course& course, float speed) const;

 private:
  // Each state also knows where the runner was in the two frames before, because the
  // physics step tests the volume swept since its last step, up to two frames back.
  struct Horizontal {
    float xLow, xHigh;  // the runner's x this frame and the two before
    bool steady;        // in a lane for three frames: may start a lane change
    int next;           // the state one frame on
  };
  struct Vertical {
    float yLow, yHigh;  // the feet's height this frame and the two before
    bool rolling;
    bool canJump;       // on the ground for three frames, or rolling
    int next;
  };
  // Which states one hazard volume kills, found once per course.
  struct Reach {
    float zMin, zMax;
    uint64_t horizontal;  // bit h
    VerticalSet vertical;
  };
  int successor(int h, int v, Move m, int& vOut) const;
  // Steps back from the end; `keep` receives every frame's set when not null.
  StateSet backward(const Course& course, float speed, const StateSet& goal, std::vector<StateSet>* keep) const;
  std::vector<Reach> reachOf(const Course& course) const;
  void deadAt(const std::vector<Reach>& reach, float speed, int frame, StateSet& dead) const;

  RunnerModel model_;
  // False when the moves take more states than the masks hold: the planner then finds no
  // way anywhere rather than one it has not checked.
  bool usable_ = true;
  std::vector<Horizontal> horiz_;
  std::vector<Vertical> vert_;
  int jump1_ = -1;
  int roll1_ = -1;
  std::array<std::array<int, 2>, 3> startChange_{};  // [lane][0 left, 1 right] -> h, or -1
  VerticalSet chainMask_;   // states whose next is the following index
  VerticalSet toGround_;    // states whose next is the ground
  VerticalSet rollMask_;
  VerticalSet canJumpMask_;
};

}  // namespace game::lanes
