// The railway track under the run: a straight piece from z = 0 to z = length with a bed, rails
// and sleepers on each lane, drawn from the model file data/models/platform.json
// ({"generator": "track", "track": {...}}).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/render/model.h"

namespace game {

struct TrackParams {
  std::vector<float> lanes{-3.5f, 0, 3.5f};
  float width = 12;
  float sleeperSpacing = 2;
  float railGauge = 1.5f;
  eng::Color ground{0.42f, 0.36f, 0.30f, 1};
  eng::Color verge{0.38f, 0.62f, 0.30f, 1};
  eng::Color ballast{0.55f, 0.53f, 0.50f, 1};
  eng::Color sleeper{0.45f, 0.30f, 0.18f, 1};
  eng::Color rail{0.78f, 0.80f, 0.84f, 1};
};

// Sleepers popping in nearer than this would show.
inline constexpr float kTrackFarDistance = 90;

// Reads the model file's "track" object; false with an error naming the field.
bool parseTrackParams(const nlohmann::json& t, TrackParams& out, std::string& error);
// The track piece of that length (far: without its sleepers).
eng::MeshData buildTrackMesh(const TrackParams& track, float length, eng::Detail detail = eng::Detail::Near);
// Makes "track" known to the model files.
void registerTrackModel();

}  // namespace game
