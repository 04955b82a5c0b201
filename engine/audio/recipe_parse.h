// A clip recipe from JSON:
//   {"sample_rate": 22050, "gain": 1, "length": 1.5, "loop": false, "normalize": 0.8,
//    "layers": [ ...see layer_parse.h... ], "sequence": { ...see sequence_parse.h... }}
// Layers and a sequence may be combined. The clip lasts "length" seconds when given; else a
// looping sequence lasts its beats and anything else until its last layer ends. In a looping
// clip, sound past the end wraps to the start (a layer that fades out past the end while
// another fades in at the start makes a seamless loop). "normalize" scales the finished clip
// to that peak instead of applying "gain".
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/recipe.h"

namespace eng {

struct ParsedRecipe {
  ClipRecipe recipe;
  std::string error;  // empty when the recipe is good; else names the field and the fix
  bool ok() const { return error.empty(); }
};

ParsedRecipe parseClipRecipe(std::string_view name, const nlohmann::json& value, int defaultSampleRate);

}  // namespace eng
