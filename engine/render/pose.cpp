/*
 * Computes a model's pose from clip time and a free-running clock, with sines in place of stored
 * keys. clipKindFor turns a clip name into a kind; poseModel turns times into a phase and a
 * progress u, asks partTurn for each part's angles, and turns the part about its own pivot. The
 * root matrix then adds what the whole body does, such as a lean, bob or fall. Nothing is kept
 * between calls, so equal input gives an equal pose.
 */
#include "engine/render/pose.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/model.h"

namespace eng {

namespace {

// Lowers only the name, so the word must be passed in lower case. It matches anywhere inside the
// name: "run" is found in "FastRun2".
bool containsWord(std::string_view name, std::string_view word) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

// Eases in and out, and holds at 0 or 1 outside the range: 0.25 gives 0.0625 * 2.5 = 0.156, and
// 0.5 gives 0.5.
float smooth01(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// Angles in degrees for one part: about x (swing: negative brings a hanging limb forward),
// about z (out to the side) and about y (twist).
struct Turn {
  float x = 0, y = 0, z = 0;
  float stretch = 1;  // a flame's length
};

// A role needs something before its suffix, so "_l" alone has no side. base() cuts the suffix:
// "leg_l" and "leg_r" both become "leg", while "head" stays whole.
bool isLeft(std::string_view role) { return role.size() > 2 && role.substr(role.size() - 2) == "_l"; }
std::string_view base(std::string_view role) {
  return role.size() > 2 && (isLeft(role) || role.substr(role.size() - 2) == "_r") ? role.substr(0, role.size() - 2)
                                                                                   : role;
}

Turn partTurn(std::string_view role, const PoseInput& in, float phase, float u) {
  const std::string_view b = base(role);
  // Mirrors the paired parts. Roles without "_l" get -1, including those with no side at all.
  const float side = isLeft(role) ? 1.0f : -1.0f;
  const float s = std::sin(phase);
  const float idle = static_cast<float>(in.idleSeconds);
  Turn t;
  switch (in.kind) {
    case ClipKind::Run:
      if (b == "leg") t.x = 45 * s * side;
      if (b == "arm") {
        t.x = -40 * s * side;
        t.z = 8 * side;
      }
      // Fore and hind legs have opposite signs, so diagonal pairs swing roughly together, set
      // apart by the 1.2 radian offset.
      if (b == "foreleg") t.x = 38 * std::sin(phase) * side;
      if (b == "hindleg") t.x = -38 * std::sin(phase + 1.2f) * side;
      if (b == "head") t.x = 4 * std::sin(phase * 2);
      if (b == "wing") t.z = (10 + 12 * std::sin(phase * 2)) * side;
      if (b == "tail") t.y = 18 * s;
      break;
    case ClipKind::Jump: {
      // Zero at both ends of the clip and 1 halfway, so the limbs leave the rest pose and come
      // back to it without a jump.
      float k = std::sin(kPi * u);
      if (b == "leg") t.x = -70 * k;
      if (b == "arm") {
        t.x = -150 * k;
        t.z = 12 * side * k;
      }
      if (b == "foreleg") t.x = -60 * k;
      if (b == "hindleg") t.x = 50 * k;
      if (b == "wing") t.z = 45 * k * side;
      if (b == "head") t.x = -8 * k;
      break;
    }
    // The limbs hold a fixed tuck here; the turning comes from the root in poseModel.
    case ClipKind::Roll:
      if (b == "leg") t.x = -95;
      if (b == "arm") {
        t.x = -80;
        t.z = -10 * side;
      }
      if (b == "head") t.x = 20;
      if (b == "foreleg" || b == "hindleg") t.x = b == "foreleg" ? -60 : 60;
      break;
    case ClipKind::Death: {
      // Runs over half a second whatever the clip's length, on the same curve as the root's fall,
      // so limbs and body settle together.
      float k = smooth01(in.clipSeconds / 0.5f);
      if (b == "arm") {
        t.z = 75 * k * side;
        t.x = -30 * k;
      }
      if (b == "leg") t.x = -25 * k * (side > 0 ? 1.0f : 0.4f);
      if (b == "head") t.x = -15 * k;
      break;
    }
    case ClipKind::Fly:
      if (b == "leg") t.x = 20 + 6 * std::sin(phase) * side;
      if (b == "arm") {
        t.x = -35;
        t.z = 20 * side;
      }
      if (b == "wing") t.z = 40 * std::sin(phase * 3) * side;
      if (b == "foreleg") t.x = -45;
      if (b == "hindleg") t.x = 40;
      if (b == "tail") t.y = 10 * s;
      break;
    case ClipKind::Idle:
      if (b == "arm") {
        t.x = 3 * std::sin(idle * 2.4f) * side;
        t.z = 4 * side;
      }
      if (b == "head") t.y = 6 * std::sin(idle * 0.7f);
      if (b == "wing") t.z = 8 * std::sin(idle * 2.0f) * side;
      if (b == "tail") t.y = 12 * std::sin(idle * 1.5f);
      break;
  }
  // These three roles are set after the switch, so they move under every clip kind. The flame's
  // length stays between 0.85 and 1.15.
  if (b == "flame") t.stretch = 0.85f + 0.3f * (0.5f + 0.5f * std::sin(idle * 37.0f));
  if (b == "spin") t.y = std::fmod(idle * 360.0f, 360.0f);
  if (b == "sails") t.z = std::fmod(idle * 60.0f, 360.0f);  // a windmill's, about the model's z
  return t;
}

}  // namespace

// The first match wins, so the order matters: "RunJump" is a jump, because jump is tested before
// run.
ClipKind clipKindFor(std::string_view name) {
  if (containsWord(name, "death") || containsWord(name, "die")) return ClipKind::Death;
  if (containsWord(name, "roll")) return ClipKind::Roll;
  if (containsWord(name, "jump")) return ClipKind::Jump;
  if (containsWord(name, "fly")) return ClipKind::Fly;
  if (containsWord(name, "run")) return ClipKind::Run;
  return ClipKind::Idle;
}

Mat4 turnAbout(Vec3 pivot, Quat q) {
  return Mat4::trs(pivot, Quat{}, {1, 1, 1}) * Mat4::trs({}, q, {1, 1, 1}) * Mat4::trs(-pivot, Quat{}, {1, 1, 1});
}

void poseModel(const Model& model, float height, const PoseInput& in, Pose& out) {
  // A clip of a millisecond or less counts as one second, which keeps the divisions below finite.
  const float length = in.clipLength > 1e-3f ? in.clipLength : 1.0f;
  // Clamped, so a one-shot clip holds its end, whereas the phase wraps. At 1.25 s into a 0.5 s
  // run, u is 1 but the phase is half a stride, pi.
  const float u = std::clamp(in.clipSeconds / length, 0.0f, 1.0f);
  // A run loops: one clip length is one stride (two steps).
  const float phase = in.kind == ClipKind::Run || in.kind == ClipKind::Fly
                          ? 2 * kPi * std::fmod(in.clipSeconds, length) / length
                          : 2 * kPi * static_cast<float>(std::fmod(in.idleSeconds, 1.0));

  out.parts.resize(model.parts.size());
  for (size_t i = 0; i < model.parts.size(); ++i) {
    const ModelPart& p = model.parts[i];
    // A part without a role keeps the identity and moves only with the root.
    if (p.role.empty()) {
      out.parts[i] = Mat4{};
      continue;
    }
    Turn t = partTurn(p.role, in, phase, u);
    Quat q = Quat::axisAngle({0, 1, 0}, t.y) * Quat::axisAngle({1, 0, 0}, t.x) * Quat::axisAngle({0, 0, 1}, t.z);
    Mat4 m = turnAbout(p.pivot, q);
    // The stretch acts before the turn, along the part's own y, and leaves the pivot in place.
    if (t.stretch != 1)
      m = m * Mat4::trs(p.pivot, Quat{}, {1, 1, 1}) * Mat4::trs({}, Quat{}, {1, t.stretch, 1}) *
          Mat4::trs(-p.pivot, Quat{}, {1, 1, 1});
    out.parts[i] = m;
  }

  const float h = height > 0.1f ? height : 1.0f;
  switch (in.kind) {
    case ClipKind::Run: {
      // Rises twice per stride and never drops below 0. A model 2 units high lifts by at most 0.1,
      // when the legs are widest apart.
      float bob = 0.05f * h * (0.5f - 0.5f * std::cos(phase * 2));
      out.root = Mat4::trs({0, bob, 0}, Quat::axisAngle({1, 0, 0}, 8), {1, 1, 1});
      break;
    }
    case ClipKind::Jump:
      out.root = turnAbout({0, h * 0.5f, 0}, Quat::axisAngle({1, 0, 0}, 10 * std::sin(kPi * u)));
      break;
    case ClipKind::Roll: {
      // Curled up low and turning head over heels once per clip.
      Mat4 curl = Mat4::trs({0, 0, 0}, Quat{}, {1, 0.75f, 1});
      // The squash is applied after the turn, so it flattens the upright height however far the
      // body has rolled. It also brings the pivot from 0.4 to 0.3 of the height.
      out.root = curl * turnAbout({0, h * 0.4f, 0}, Quat::axisAngle({1, 0, 0}, 360 * u));
      break;
    }
    case ClipKind::Death:
      // Falls backwards about the model's origin and stays at 85 degrees once half a second has
      // passed.
      out.root = turnAbout({0, 0, 0}, Quat::axisAngle({1, 0, 0}, -85 * smooth01(in.clipSeconds / 0.5f)));
      break;
    case ClipKind::Fly:
      out.root = Mat4::trs({0, 0.04f * h * std::sin(phase), 0}, Quat::axisAngle({1, 0, 0}, 18), {1, 1, 1});
      break;
    case ClipKind::Idle:
      out.root = Mat4::trs({0, 0.01f * h * std::sin(static_cast<float>(in.idleSeconds) * 2.4f), 0}, Quat{}, {1, 1, 1});
      break;
  }
}

}  // namespace eng
