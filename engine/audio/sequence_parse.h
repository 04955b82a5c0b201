// The music form of a recipe: tracks of notes at a tempo, expanded into layers.
//   {"tempo": 150, "beats": 16, "tracks": [
//     {"wave": "square", "duty": 0.25, "gain": 0.2, "len": 0.5, "gate": 0.9,
//      "notes": "C5 E5 G5:1 | r:0.5 C5+E5+G5:1.5 | 72:2", "repeat": 2, "transpose": 0},
//     {"wave": "sine", "freq": 150, "bend": -24, "notes": "x:1 r:1 x:1 r:1"}]}
// A note token is PITCH[:BEATS]: a pitch name (C4 = MIDI 60), a MIDI number, several joined
// by '+' for a chord, r for a rest or x for a hit at the track's own freq. BEATS is a
// number or a fraction (1/3); without it the track's "len" applies. '|' only reads as a bar line.
// "gate" is how much of its length a note sounds (above 1 lets it ring over the next),
// "bend" glides each note by that many semitones, "repeat" plays the notes again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/recipe.h"

namespace eng {

struct ParsedSequence {
  std::vector<ToneLayer> layers;
  double lengthSeconds = 0.0;  // "beats", or the longest track
};

// Throws RecipeError naming the field (and the note token) that is wrong.
ParsedSequence parseSequence(const nlohmann::json& value, const std::string& path, uint32_t seed);

}  // namespace eng
