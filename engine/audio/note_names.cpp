/*
 * Turns note text into MIDI numbers and MIDI numbers into frequencies, trying a plain number first
 * and then a letter, accidentals and an octave.
 */
#include "engine/audio/note_names.h"

#include <cmath>

#include "engine/core/text.h"

namespace eng {

std::optional<int> parseMidiNote(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (auto number = parseInt(text)) {
    if (*number < 0 || *number > 127) return std::nullopt;
    return static_cast<int>(*number);
  }
  // Semitones above C for the letters A..G.
  static constexpr int kLetterOffsets[] = {9, 11, 0, 2, 4, 5, 7};
  char letter = text[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kLetterOffsets[letter - 'A'];
  size_t i = 1;
  // Accidentals may be stacked: "F##4" is 5 + 2 semitones, the same as G4.
  while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
    semitone += text[i] == '#' ? 1 : -1;
    ++i;
  }
  auto octave = parseInt(text.substr(i));
  if (!octave || *octave < -1 || *octave > 9) return std::nullopt;
  // "Bb3" gives (3 + 1) * 12 + 11 - 1 = 58.
  long long midi = (*octave + 1) * 12 + semitone;
  // Needed although the octave is in range: "G#9" comes to 128 and "Cb-1" to -1.
  if (midi < 0 || midi > 127) return std::nullopt;
  return static_cast<int>(midi);
}

// Twelve notes double the frequency, and fractional notes work too.
double midiToHz(double midiNote) { return 440.0 * std::exp2((midiNote - 69.0) / 12.0); }

}  // namespace eng
