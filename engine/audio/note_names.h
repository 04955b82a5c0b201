// Pitch names for music in recipes: "C4" is middle C (MIDI 60), "A4" is 440 Hz.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

// "C4", "F#5", "Bb3", "C-1" or a plain MIDI number such as "60"; nullopt otherwise.
std::optional<int> parseMidiNote(std::string_view text);

double midiToHz(double midiNote);

}  // namespace eng
