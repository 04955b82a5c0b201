/*
 * Expands a text notation for music into timed tone layers. Each track is read on its own: its
 * sound fields fill a template layer, the note text is split into tokens, and each sounding note
 * becomes a copy of the template with its own pitch, time and seed. A running beat count places
 * the notes, and the tempo turns beats into seconds. The tracks all start at time zero and are
 * merged into one list, and the longest one sets the default length.
 */
#include "engine/audio/sequence_parse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/audio/layer_parse.h"
#include "engine/audio/note_names.h"
#include "engine/audio/recipe_fields.h"
#include "engine/core/text.h"

namespace eng {

namespace {

constexpr size_t kMaxNotes = 8192;
constexpr double kMaxBeats = 1024.0;

// Accepts a decimal or a fraction, so "3/2" is 1.5 beats and "1/3" needs no rounding in the text.
std::optional<double> parseBeats(std::string_view text) {
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    auto v = parseDouble(text);
    if (v && std::isfinite(*v) && *v > 0.0 && *v <= 64.0) return v;
    return std::nullopt;
  }
  auto num = parseDouble(text.substr(0, slash));
  auto den = parseDouble(text.substr(slash + 1));
  // The negated comparisons also turn away NaN, which a plain `<= 0.0` would let through.
  if (!num || !den || !(*num > 0.0) || !(*den > 0.0)) return std::nullopt;
  double v = *num / *den;
  if (!std::isfinite(v) || v > 64.0) return std::nullopt;
  return v;
}

// The tokens are views into `text`, so its storage must outlive them. Runs of whitespace and
// blanks at either end yield no empty tokens.
std::vector<std::string_view> splitTokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

struct TrackNotes {
  std::vector<ToneLayer> layers;
  double beats = 0.0;
};

TrackNotes parseTrack(const nlohmann::json& value, const std::string& path, double secondsPerBeat,
                      uint32_t seed) {
  RecipeFields f(value, path,
                 {"wave", "freq", "sweep", "envelope", "gain", "duty", "filter", "vibrato", "tremolo",
                  "seed", "notes", "len", "gate", "transpose", "bend", "repeat"});
  ToneLayer base;
  base.seed = seed;
  // Runs after the default seed is set, so a "seed" field in the track can replace it; the note
  // seeds below start from the result.
  readSoundFields(f, base);
  const double defaultBeats = f.number("len", 1.0, 1.0 / 64.0, 64.0);
  const double gate = f.number("gate", 0.9, 0.05, 16.0);
  const double transpose = f.number("transpose", 0.0, -48.0, 48.0);
  const double bend = f.number("bend", 0.0, -48.0, 48.0);
  const int repeat = f.integer("repeat", 1, 1, 256);
  const nlohmann::json* notes = f.find("notes");
  if (!notes) f.fail("notes", "missing; add the notes as text, e.g. \"C4 E4 G4:2 r\"");
  if (!notes->is_string()) f.fail("notes", cat("expected text, found ", jsonTypeName(*notes)));
  // Held in a named string because the tokens and pitches below are views into it.
  const std::string text = notes->get<std::string>();
  const std::string notesPath = f.pathOf("notes");

  TrackNotes out;
  uint32_t noteSeed = base.seed;
  int index = 0;
  for (std::string_view token : splitTokens(text)) {
    // Bar lines are counted as well, so the number in an error is the token's place in the text.
    ++index;
    if (token == "|") continue;
    // Always throws, which is why the code after each bad() call can use the parsed value without
    // a further test.
    auto bad = [&](std::string_view why) {
      failAt(notesPath, cat("note ", index, " \"", token, "\": ", why));
    };
    size_t colon = token.find(':');
    // With no colon, `npos` as the length takes the whole token. For a chord such as "C4+E4:2" the
    // length is cut off first and holds for all its notes.
    std::string_view pitch = token.substr(0, colon);
    double beats = defaultBeats;
    if (colon != std::string_view::npos) {
      auto parsed = parseBeats(token.substr(colon + 1));
      if (!parsed) bad("the length is not a number of beats; write e.g. 0.5 or 1/3 (at most 64)");
      beats = *parsed;
    }
    // Taken before the beat count moves on, so it is the start of this token. At tempo 120 with
    // gate 0.9, "C4:2" sounds for 2 * 0.5 * 0.9 = 0.9 seconds while the next note starts 1.0
    // second later; a gate above 1 makes notes overlap.
    const double atSeconds = out.beats * secondsPerBeat;
    const double soundSeconds = beats * secondsPerBeat * gate;
    out.beats += beats;
    if (out.beats > kMaxBeats) bad("the track is longer than 1024 beats; shorten it");
    // The beats were already added, so a rest leaves a gap of its full length.
    if (pitch == "r") continue;

    auto addNote = [&](double startHz, double endHz) {
      ToneLayer layer = base;
      layer.startHz = startHz;
      layer.endHz = endHz;
      layer.startSeconds = atSeconds;
      layer.durationSeconds = soundSeconds;
      layer.seed = noteSeed;
      // Stepped after each layer, so the notes of a chord get their own seeds too; unsigned
      // overflow wraps and is harmless.
      noteSeed = noteSeed * 1664525u + 1013904223u;
      out.layers.push_back(layer);
      // Counts the repeats in advance, before any copies are made: with a repeat of 4, note 2049
      // would lead to 8196 layers and is refused.
      if (out.layers.size() * static_cast<size_t>(repeat) > kMaxNotes) {
        bad("too many notes (more than 8192 with repeats); shorten the track");
      }
    };
    // A bend of 12 semitones doubles the frequency; a bend of 0 gives a ratio of 1, so a pitched
    // note stays level.
    const double bendRatio = std::exp2(bend / 12.0);
    if (pitch == "x") {
      // A hit plays the track's own "freq", and without a bend it keeps that field's sweep.
      // Transpose does not touch it.
      addNote(base.startHz, bend != 0.0 ? base.startHz * bendRatio : base.endHz);
      continue;
    }
    size_t from = 0;
    // Uses `<=` so that a trailing plus, as in "C4+", leads to one more pass with an empty name,
    // which is reported as a bad note.
    while (from <= pitch.size()) {
      size_t plus = pitch.find('+', from);
      std::string_view one = pitch.substr(from, plus == std::string_view::npos ? std::string_view::npos : plus - from);
      auto midi = parseMidiNote(one);
      if (!midi) bad("not a note; write a pitch like C4, F#5 or Bb3, a MIDI number, r for a rest or x for a hit");
      // Transposing comes before the conversion, so fractions of a semitone work; C4 with 12
      // becomes 72, about 523.25 Hz.
      double hz = midiToHz(*midi + transpose);
      if (hz < 1.0 || hz > 20000.0) bad("the pitch (after transpose) is outside 1..20000 Hz");
      addNote(hz, hz * bendRatio);
      if (plus == std::string_view::npos) break;
      from = plus + 1;
    }
  }

  // Fixed before the copies are appended, so each pass repeats the original notes and not earlier
  // copies.
  const size_t onePass = out.layers.size();
  for (int r = 1; r < repeat; ++r) {
    for (size_t i = 0; i < onePass; ++i) {
      // Copied out first, because push_back may move the vector's storage.
      ToneLayer copy = out.layers[i];
      // `out.beats` still holds a single pass here: with 4 beats at 0.5 seconds, the copies for r
      // = 2 start 4 seconds later. It is multiplied only after the loop.
      copy.startSeconds += r * out.beats * secondsPerBeat;
      copy.seed = copy.seed * 2654435761u + static_cast<uint32_t>(r);
      out.layers.push_back(copy);
    }
  }
  out.beats *= repeat;
  return out;
}

}  // namespace

ParsedSequence parseSequence(const nlohmann::json& value, const std::string& path, uint32_t seed) {
  RecipeFields f(value, path, {"tempo", "beats", "tracks"});
  const double tempo = f.requiredNumber("tempo", 20.0, 600.0);
  const double secondsPerBeat = 60.0 / tempo;
  const nlohmann::json* tracks = f.find("tracks");
  if (!tracks) f.fail("tracks", "missing; add a list of tracks, each with its notes");
  if (!tracks->is_array() || tracks->empty()) f.fail("tracks", "expected a list of at least one track");

  ParsedSequence out;
  double longestBeats = 0.0;
  for (size_t i = 0; i < tracks->size(); ++i) {
    // Each track gets its own starting seed, so tracks with the same text do not share noise by
    // default.
    TrackNotes track = parseTrack((*tracks)[i], cat(f.pathOf("tracks"), "[", i, "]"), secondsPerBeat,
                                  seed + static_cast<uint32_t>(i) * 104729u);
    longestBeats = std::max(longestBeats, track.beats);
    out.layers.insert(out.layers.end(), track.layers.begin(), track.layers.end());
    // The limit inside a track covers that track alone; this one holds for the sum of the tracks
    // so far.
    if (out.layers.size() > kMaxNotes) f.fail("tracks", "too many notes (more than 8192); shorten the tracks");
  }
  // A given "beats" changes only the reported length; the layers stay as they are even if they run
  // past it. At tempo 120, 8 beats give 4 seconds.
  const double beats = f.number("beats", longestBeats, 1.0 / 64.0, kMaxBeats);
  out.lengthSeconds = beats * secondsPerBeat;
  return out;
}

}  // namespace eng
