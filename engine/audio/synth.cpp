#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Slow parameters (filter coefficients, modulation) are refreshed this often; cheap and
// far finer than the ear can follow.
constexpr int kControlSamples = 16;

// Softens the jump of square and saw waves so high notes do not alias into noise.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
struct StateVariableFilter {
  double ic1 = 0.0, ic2 = 0.0;
  double a1 = 0.0, a2 = 0.0, a3 = 0.0, k = 1.0;

  void tune(double cutoffHz, double q, int rate) {
    double g = std::tan(kPi * std::min(cutoffHz, 0.45 * rate) / rate);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double process(double v0, FilterKind kind) {
    double v3 = v0 - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (kind) {
      case FilterKind::Lowpass: return v2;
      case FilterKind::Highpass: return v0 - k * v1 - v2;
      case FilterKind::Bandpass: return k * v1;
      case FilterKind::None: break;
    }
    return v0;
  }
};

struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state * (2.0 / 4294967296.0) - 1.0;
  }
};

// sin(2π·phase) for phase in [0, 1) by an odd polynomial on the folded quarter wave: error
// below 1e-7, far quieter than anything audible, and several times cheaper than std::sin.
double sineCycle(double phase) {
  double x = phase < 0.5 ? phase : phase - 1.0;  // [-0.5, 0.5)
  if (x > 0.25) x = 0.5 - x;
  else if (x < -0.25) x = -0.5 - x;
  const double y = kTwoPi * x;
  const double y2 = y * y;
  return y * (1.0 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 + y2 * (-1.0 / 39916800))))));
}

double oscillator(Waveform wave, double phase, double dt, double duty, Noise& noise) {
  switch (wave) {
    case Waveform::Sine: return sineCycle(phase);
    case Waveform::Square: {
      double v = phase < duty ? 1.0 : -1.0;
      v += polyBlep(phase, dt);
      double fall = phase - duty;
      if (fall < 0.0) fall += 1.0;
      v -= polyBlep(fall, dt);
      // Keeps narrow pulses centred on zero so they do not push the mix off balance.
      return v - (2.0 * duty - 1.0);
    }
    case Waveform::Triangle: {
      double p = phase + 0.25;
      if (p >= 1.0) p -= 1.0;
      return 1.0 - 4.0 * std::fabs(p - 0.5);
    }
    case Waveform::Saw: return 2.0 * phase - 1.0 - polyBlep(phase, dt);
    case Waveform::Noise: return noise.next();
  }
  return 0.0;
}

// Value at fraction u of a sweep from a to b.
double sweepAt(Sweep sweep, double a, double b, double u) {
  if (a == b) return a;
  if (sweep == Sweep::Linear || a <= 0.0 || b <= 0.0) return a + (b - a) * u;
  return a * std::pow(b / a, u);
}

// envelopeLevel() with its segment ends and slopes worked out once per layer.
struct EnvelopeShape {
  double attackEnd, decayEnd, releaseStart, duration;
  double attackSlope, decayScale, releaseSlope, sustain;

  EnvelopeShape(const Envelope& e, double durationSeconds)
      : attackEnd(e.attackSeconds),
        decayEnd(e.attackSeconds + e.decaySeconds),
        releaseStart(std::max(0.0, durationSeconds - e.releaseSeconds)),
        duration(durationSeconds),
        attackSlope(e.attackSeconds > 0.0 ? 1.0 / e.attackSeconds : 0.0),
        decayScale(e.decaySeconds > 0.0 ? 1.0 / e.decaySeconds : 0.0),
        releaseSlope(e.releaseSeconds > 0.0 ? 1.0 / e.releaseSeconds : 0.0),
        sustain(e.sustainLevel) {}

  double at(double t) const {
    double level = sustain;
    if (t < attackEnd) {
      level = t * attackSlope;
    } else if (t < decayEnd) {
      const double u = 1.0 - (t - attackEnd) * decayScale;
      level = sustain + (1.0 - sustain) * u * u;
    }
    if (t > releaseStart) level *= std::max(0.0, (duration - t) * releaseSlope);
    return level;
  }
};

void renderLayer(const ToneLayer& layer, int rate, bool loop, std::vector<float>& out) {
  const long n = static_cast<long>(out.size());
  const long first = std::lround(layer.startSeconds * rate);
  const long count = std::lround(layer.durationSeconds * rate);
  if (n == 0 || count <= 0) return;
  const EnvelopeShape envelope(layer.envelope, layer.durationSeconds);
  // A struck sound (no sustain) is silent once it has decayed; skip the rest of its span.
  long audible = count;
  if (envelope.sustain == 0.0) {
    audible = std::min(count, static_cast<long>(std::ceil(envelope.decayEnd * rate)) + 1);
  }

  const bool filtered = layer.filter.kind != FilterKind::None;
  const bool vibrato = layer.vibrato.depth > 0.0 && layer.vibrato.rateHz > 0.0;
  const bool tremolo = layer.tremolo.depth > 0.0 && layer.tremolo.rateHz > 0.0;
  // Exponential pitch sweeps step by a constant ratio per sample, linear ones by a constant
  // difference; both are exact and avoid a pow() per sample.
  const bool expSweep = layer.sweep == Sweep::Exponential && layer.startHz > 0.0 && layer.endHz > 0.0;
  const double hzStep = expSweep ? std::pow(layer.endHz / layer.startHz, 1.0 / count)
                                 : (layer.endHz - layer.startHz) / count;
  const double secondsPerSample = 1.0 / rate;
  double hz = layer.startHz;

  Noise noise(layer.seed);
  StateVariableFilter filter;
  double phase = 0.0;
  double vibratoRatio = 1.0;
  double tremoloLevel = 1.0;

  // Where the layer's first sample lands; a looping clip wraps it (and everything after).
  long index = first;
  if (loop) {
    index %= n;
    if (index < 0) index += n;
  }
  for (long i = 0; i < audible; ++i, ++index) {
    if (loop) {
      if (index == n) index = 0;
    } else if (index >= n) {
      break;
    }
    const double t = static_cast<double>(i) * secondsPerSample;
    if (i % kControlSamples == 0) {
      const double u = static_cast<double>(i) / count;
      if (filtered) {
        filter.tune(sweepAt(layer.sweep, layer.filter.startHz, layer.filter.endHz, u), layer.filter.q, rate);
      }
      if (vibrato) {
        vibratoRatio = std::exp2(layer.vibrato.depth / 12.0 * std::sin(kTwoPi * layer.vibrato.rateHz * t));
      }
      if (tremolo) {
        tremoloLevel = 1.0 - layer.tremolo.depth * (0.5 - 0.5 * std::cos(kTwoPi * layer.tremolo.rateHz * t));
      }
    }
    const double dt = std::min(hz * vibratoRatio * secondsPerSample, 0.5);
    double s = oscillator(layer.wave, phase, dt, layer.duty, noise);
    phase += dt;
    if (phase >= 1.0) phase -= std::floor(phase);
    hz = expSweep ? hz * hzStep : hz + hzStep;
    if (filtered) s = filter.process(s, layer.filter.kind);
    if (index < 0) continue;
    out[static_cast<size_t>(index)] += static_cast<float>(s * layer.gain * envelope.at(t) * tremoloLevel);
  }
}

}  // namespace

double envelopeLevel(const Envelope& e, double t, double durationSeconds) {
  if (t < 0.0 || t >= durationSeconds) return 0.0;
  return EnvelopeShape(e, durationSeconds).at(t);
}

AudioClip synthesize(const ClipRecipe& recipe) {
  AudioClip clip;
  clip.name = recipe.name;
  clip.sampleRate = recipe.sampleRate > 0 ? recipe.sampleRate : AudioClip::kDefaultSampleRate;
  double lengthSeconds = recipe.lengthSeconds;
  if (lengthSeconds < 0.0) {
    lengthSeconds = 0.0;
    for (const ToneLayer& layer : recipe.layers) {
      lengthSeconds = std::max(lengthSeconds, layer.startSeconds + layer.durationSeconds);
    }
  }
  clip.samples.assign(static_cast<size_t>(std::max(1L, std::lround(lengthSeconds * clip.sampleRate))), 0.0f);
  for (const ToneLayer& layer : recipe.layers) renderLayer(layer, clip.sampleRate, recipe.loop, clip.samples);

  float scale = static_cast<float>(recipe.gain);
  if (recipe.normalizePeak > 0.0) {
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    scale = peak > 0.0f ? static_cast<float>(recipe.normalizePeak) / peak : 1.0f;
  }
  if (scale != 1.0f) {
    for (float& s : clip.samples) s *= scale;
  }
  return clip;
}

}  // namespace eng
