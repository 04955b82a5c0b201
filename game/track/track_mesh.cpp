/*
 * Turns JSON into track settings, and those settings into a mesh of coloured boxes for rails,
 * sleepers, ballast beds, ground and verges. registerTrackModel joins the two steps under the
 * model name "track": its callback parses once and returns a generator that holds its own copy of
 * the settings and builds a mesh for the length and detail it is given. A parse failure comes back
 * as an error text with an empty generator. The builder relies on the parser's rules, such as a
 * lane list that is not empty.
 */
#include "game/track/track_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_data.h"

namespace game {
namespace {
using nlohmann::json;

// A missing key counts as success and leaves out untouched, so the defaults in TrackParams hold.
bool number(const json& t, const char* key, float& out, std::string& error) {
  if (!t.contains(key)) return true;
  if (!t[key].is_number()) return (error = std::string(key) + ": expected a number"), false;
  out = t[key].get<float>();
  return true;
}

bool color(const json& t, const char* key, eng::Color& out, std::string& error) {
  if (!t.contains(key)) return true;
  std::string err;
  if (!eng::parseColorValue(t[key], out, err)) return (error = std::string(key) + ": " + err), false;
  return true;
}
}  // namespace

// On failure out may be half changed, for example with its lanes already cleared, so the caller
// must discard it. A null value keeps all defaults.
bool parseTrackParams(const json& t, TrackParams& out, std::string& error) {
  if (t.is_null()) return true;
  if (!t.is_object()) return (error = "expected an object"), false;
  static const char* const kKeys[] = {"lanes", "width", "sleeperSpacing", "railGauge", "ground",
                                      "verge", "ballast", "sleeper", "rail"};
  // Unknown keys are refused so that a misspelt one does not quietly leave its default in place.
  for (auto it = t.begin(); it != t.end(); ++it)
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
      return (error = "unknown key \"" + it.key() + "\"; expected lanes, width, sleeperSpacing, railGauge, ground, verge, ballast, sleeper or rail"), false;
  if (t.contains("lanes")) {
    const json& l = t["lanes"];
    if (!l.is_array() || l.empty()) return (error = "lanes: expected a list of lane x positions"), false;
    out.lanes.clear();
    for (auto& x : l) {
      if (!x.is_number()) return (error = "lanes: expected numbers"), false;
      out.lanes.push_back(x.get<float>());
    }
  }
  if (!number(t, "width", out.width, error) || !number(t, "sleeperSpacing", out.sleeperSpacing, error) ||
      !number(t, "railGauge", out.railGauge, error) || !color(t, "ground", out.ground, error) ||
      !color(t, "verge", out.verge, error) || !color(t, "ballast", out.ballast, error) ||
      !color(t, "sleeper", out.sleeper, error) || !color(t, "rail", out.rail, error))
    return false;
  // The spacing is a divisor in the sleeper count; this bound rules out zero and caps the count at
  // about four per unit of length.
  if (out.sleeperSpacing < 0.25f) return (error = "sleeperSpacing: must be at least 0.25"), false;
  return true;
}

eng::MeshData buildTrackMesh(const TrackParams& t, float length, eng::Detail detail) {
  eng::MeshData mesh;
  length = std::max(length, 0.5f);
  // Seen from above and behind: no bottoms, no far ends. Top surfaces tile the ground without
  // overlapping, and the raised pieces come first, so the software rasteriser shades each
  // pixel of the track about once.
  auto box = [&](float x0, float x1, float y0, float y1, float z0, float z1, const eng::Color& c, uint8_t faces) {
    // Strips with no width or a negative one are skipped, which covers ballast beds that touch or
    // overlap and a verge of zero.
    if (x1 - x0 <= 1e-4f) return;
    eng::ShapeParams p;
    p.shape = eng::Shape::Box;
    p.position = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f};
    p.size = {x1 - x0, y1 - y0, z1 - z0};
    p.color = c;
    p.faces = faces;
    eng::addShape(mesh, p, eng::kDefaultMaxCell * 2);
  };
  // The ground strips are laid from left to right, which needs ascending lanes; the parser keeps
  // the order it was given.
  std::vector<float> lanes = t.lanes;
  std::sort(lanes.begin(), lanes.end());
  // With a gauge of 1.6 and lanes at -3.5, 0 and 3.5, bedHalf is 1.7 and inner 5.6, so the bed
  // runs from -5.6 to 5.6.
  const float bedHalf = t.railGauge * 0.5f + 0.9f;
  const float inner = (lanes.back() - lanes.front()) * 0.5f + bedHalf + 0.4f;
  const float centreX = (lanes.back() + lanes.front()) * 0.5f;
  const float left = centreX - inner, right = centreX + inner;
  // The spacing is stretched to fit a whole number of sleepers: length 10 at spacing 3 gives 3
  // sleepers, 3.33 apart. Half a spacing is left at each end, so equal pieces laid end to end keep
  // the rhythm.
  const int sleepers = std::max(1, static_cast<int>(std::floor(length / t.sleeperSpacing)));
  const float spacing = length / static_cast<float>(sleepers);
  const bool near = detail == eng::Detail::Near;
  for (float x : lanes)
    for (float side : {-0.5f, 0.5f})
      box(x + side * t.railGauge - 0.07f, x + side * t.railGauge + 0.07f, 0.16f, 0.34f, 0, length, t.rail,
          near ? eng::kFacePosY | eng::kFacePosX | eng::kFaceNegX | eng::kFaceNegZ : eng::kFacePosY);
  for (float x : lanes)
    for (int i = 0; i < sleepers && near; ++i) {
      float z = spacing * (static_cast<float>(i) + 0.5f);
      box(x - t.railGauge * 0.5f - 0.45f, x + t.railGauge * 0.5f + 0.45f, 0.08f, 0.17f, z - 0.22f, z + 0.22f, t.sleeper,
          eng::kFacePosY);
    }
  float gapStart = left;
  // Each pass fills the ground between the previous bed and this one; the strip right of the last
  // bed follows the loop.
  for (float x : lanes) {
    box(x - bedHalf, x + bedHalf, 0, 0.08f, 0, length, t.ballast,
        near ? eng::kFacePosY | eng::kFacePosX | eng::kFaceNegX | eng::kFaceNegZ : eng::kFacePosY);
    box(gapStart, x - bedHalf, -0.5f, 0, 0, length, t.ground, eng::kFacePosY);
    gapStart = x + bedHalf;
  }
  box(gapStart, right, -0.5f, 0, 0, length, t.ground, eng::kFacePosY);
  box(left, right, -0.5f, 0, 0, 0.01f, t.ground, eng::kFaceNegZ);  // the near end of the whole bed
  const float verge = std::max(0.0f, t.width * 0.5f - inner);
  box(left - verge, left, -0.5f, 0, 0, length, t.verge, eng::kFacePosY | eng::kFaceNegX | eng::kFaceNegZ);
  box(right, right + verge, -0.5f, 0, 0, length, t.verge, eng::kFacePosY | eng::kFacePosX | eng::kFaceNegZ);
  mesh.recomputeBounds();
  return mesh;
}

void registerTrackModel() {
  eng::ModelGenerator kind;
  kind.farDistance = kTrackFarDistance;
  kind.make = [](const json& params, std::string& error) -> eng::MeshGenerator {
    TrackParams t;
    if (!parseTrackParams(params, t, error)) return {};
    return [t](float length, eng::Detail detail) { return buildTrackMesh(t, length, detail); };
  };
  eng::registerModelGenerator("track", std::move(kind));
}

}  // namespace game
