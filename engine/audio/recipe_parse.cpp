/*
 * Builds a whole clip recipe from JSON: general settings first, then layers, then the sequence,
 * all gathered into one list of layers. The clip length is settled last because it may depend on
 * where those layers end. Errors travel as exceptions inside and become a text in the result at
 * the public entry point.
 */
#include "engine/audio/recipe_parse.h"

#include <algorithm>

#include "engine/audio/layer_parse.h"
#include "engine/audio/recipe_fields.h"
#include "engine/audio/sequence_parse.h"
#include "engine/core/text.h"

namespace eng {

namespace {

constexpr double kMaxClipSeconds = 60.0;

// Different clips get different noise even when their layers are alike.
uint32_t nameSeed(std::string_view name) {
  // FNV-1a over the bytes of the name, with the top bit cleared at the end. The cast to unsigned
  // char keeps bytes above 127 from being sign-extended, so the seed does not depend on whether
  // char is signed.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h & 0x7fffffffu;
}

ClipRecipe readRecipe(std::string_view name, const nlohmann::json& value, int defaultSampleRate) {
  RecipeFields f(value, "", {"sample_rate", "gain", "length", "loop", "normalize", "layers", "sequence"});
  ClipRecipe r;
  r.name = std::string(name);
  r.sampleRate = f.integer("sample_rate", defaultSampleRate, 8000, 96000);
  r.gain = f.number("gain", 1.0, 0.0, 8.0);
  r.loop = f.flag("loop", false);
  // Leaving the field out gives 0, which means no normalizing; a given value must be at least
  // 0.01, so an explicit 0 is an error.
  r.normalizePeak = f.number("normalize", 0.0, 0.01, 1.0);
  const uint32_t seed = nameSeed(name);

  double endSeconds = 0.0;  // where the last layer stops sounding
  if (const auto* layers = f.find("layers")) {
    if (!layers->is_array()) f.fail("layers", cat("expected a list of layers, found ", jsonTypeName(*layers)));
    for (size_t i = 0; i < layers->size(); ++i) {
      // One entry can yield several layers. The index is added to the seed so that two identical
      // entries are parsed with different seeds.
      for (ToneLayer& layer : parseLayer((*layers)[i], cat("layers[", i, "]"), seed + static_cast<uint32_t>(i))) {
        r.layers.push_back(layer);
      }
    }
  }
  double sequenceSeconds = 0.0;
  if (const auto* sequence = f.find("sequence")) {
    // The XOR starts the sequence from a different seed than the first plain layer.
    ParsedSequence s = parseSequence(*sequence, "sequence", seed ^ 0x5bd1e995u);
    sequenceSeconds = s.lengthSeconds;
    r.layers.insert(r.layers.end(), s.layers.begin(), s.layers.end());
  }
  if (r.layers.empty()) {
    failAt("layers", "the clip has no sound; add \"layers\" or a \"sequence\" with notes");
  }
  for (const ToneLayer& layer : r.layers) {
    // The largest end is searched for because list order says nothing about time; a layer at 0.2
    // lasting 1.0 ends after one at 0.9 lasting 0.1.
    endSeconds = std::max(endSeconds, layer.startSeconds + layer.durationSeconds);
  }
  if (f.has("length")) {
    r.lengthSeconds = f.number("length", 0.0, 0.001, kMaxClipSeconds);
  } else {
    // A looping sequence lasts exactly its beats (ringing notes wrap round to the start);
    // anything else lasts until its last sound has died away.
    r.lengthSeconds = r.loop && sequenceSeconds > 0.0 ? sequenceSeconds : std::max(endSeconds, sequenceSeconds);
    // Only a derived length needs this test, as a given one was already held to the limit when
    // read.
    if (r.lengthSeconds > kMaxClipSeconds) failAt("length", "the clip would last over 60 seconds; shorten it");
  }
  return r;
}

}  // namespace

ParsedRecipe parseClipRecipe(std::string_view name, const nlohmann::json& value, int defaultSampleRate) {
  ParsedRecipe out;
  try {
    // The assignment happens only if reading succeeds, so after an error `recipe` keeps its
    // defaults. Other exception types pass through to the caller.
    out.recipe = readRecipe(name, value, defaultSampleRate);
  } catch (const RecipeError& e) {
    out.error = e.what();
  } catch (const nlohmann::json::exception& e) {
    out.error = e.what();
  }
  return out;
}

}  // namespace eng
