// Poses a model's parts from the clip its Animation plays. Clips are matched by name
// ("Run", "Jump", "Roll", "DeathOne", "Flying"; anything else stands idle) and each part's
// role says how it moves: legs and arms swing, wings flap, the head nods, a flame flickers,
// "spin" turns about y and "sails" about z whatever the clip.
// The motion is computed, not keyed, so every model with the usual part roles animates.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Model;

enum class ClipKind { Idle, Run, Jump, Roll, Death, Fly };
ClipKind clipKindFor(std::string_view clipName);

struct PoseInput {
  ClipKind kind = ClipKind::Idle;
  float clipSeconds = 0;   // time into the clip
  float clipLength = 1;    // its length (one stride for a looping run)
  double idleSeconds = 0;  // a free-running clock for idle motion
};

struct Pose {
  Mat4 root;               // the whole model, in model space
  std::vector<Mat4> parts;  // each part, in model space, before root
};

// Height of the model: roll and fall turn about points found from it.
void poseModel(const Model& model, float modelHeight, const PoseInput& in, Pose& out);

// A turn about a pivot: T(pivot) R T(-pivot).
Mat4 turnAbout(Vec3 pivot, Quat rotation);

}  // namespace eng
