// What a synthesised clip is made of: timed layers of one oscillator each, shaped by an
// envelope, a filter and slow modulation. Recipes come from data (see recipe_parse.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class Sweep { Linear, Exponential };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

// Attack rises linearly, decay falls to the sustain level; the release fades the last
// releaseSeconds of the layer to silence on top of that, so a layer never sounds past its
// end and a note shorter than its release still sounds.
struct Envelope {
  double attackSeconds = 0.005;
  double decaySeconds = 0.0;
  double sustainLevel = 1.0;
  double releaseSeconds = 0.01;
};

struct Filter {
  FilterKind kind = FilterKind::None;
  double startHz = 1000.0;
  double endHz = 1000.0;  // swept over the layer like the pitch
  double q = 0.707;
};

// Vibrato depth is in semitones, tremolo depth a fraction of the level (0..1).
struct Modulation {
  double rateHz = 0.0;
  double depth = 0.0;
};

struct ToneLayer {
  Waveform wave = Waveform::Sine;
  double startHz = 440.0;
  double endHz = 440.0;
  Sweep sweep = Sweep::Exponential;
  double startSeconds = 0.0;
  double durationSeconds = 0.0;
  Envelope envelope;
  double gain = 1.0;
  double duty = 0.5;  // square waves: the fraction of each cycle spent high
  Filter filter;
  Modulation vibrato;
  Modulation tremolo;
  uint32_t seed = 1;  // noise is seeded so a recipe always sounds the same
};

struct ClipRecipe {
  std::string name;
  int sampleRate = 44100;
  double gain = 1.0;
  double lengthSeconds = -1.0;  // negative: up to the end of the last layer
  bool loop = false;            // sound past the end wraps to the start, so the loop is seamless
  double normalizePeak = 0.0;   // above 0: scale the finished clip to this peak instead of by gain
  std::vector<ToneLayer> layers;
};

}  // namespace eng
