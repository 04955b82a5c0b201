// Recipe layers from JSON. A layer is one oscillator over a span of time:
//   {"wave": "square", "freq": ["C5", "C6"], "sweep": "exp", "at": 0.1, "duration": 0.3,
//    "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.1},
//    "gain": 0.5, "duty": 0.25, "filter": {"type": "lowpass", "cutoff": [4000, 800], "q": 1},
//    "vibrato": {"rate": 6, "depth": 0.3}, "tremolo": {"rate": 8, "depth": 0.5},
//    "repeat": {"count": 4, "every": 0.25}, "seed": 7}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/recipe.h"
#include "engine/audio/recipe_fields.h"

namespace eng {

// The fields that say how a layer sounds (shared with sequence tracks): wave, freq, sweep,
// envelope, gain, duty, filter, vibrato, tremolo, seed.
void readSoundFields(const RecipeFields& fields, ToneLayer& layer);

// One layer; more than one when it repeats. Throws RecipeError naming the field.
std::vector<ToneLayer> parseLayer(const nlohmann::json& value, const std::string& path, uint32_t seed);

}  // namespace eng
