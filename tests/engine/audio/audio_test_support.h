// Small clips and log checks shared by the audio tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/log.h"

namespace eng::test {

// sample(i) for i in [0, frames).
template <class F>
std::shared_ptr<const AudioClip> makeClip(const std::string& name, int frames, F sample, int rate = 44100) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  clip->samples.resize(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) clip->samples[static_cast<size_t>(i)] = static_cast<float>(sample(i));
  return clip;
}

// A rising ramp tells each position of a clip from every other.
inline std::shared_ptr<const AudioClip> rampClip(const std::string& name, int frames, float top, int rate = 44100) {
  return makeClip(name, frames, [&](int i) { return top * (i + 1) / frames; }, rate);
}

inline std::shared_ptr<const AudioClip> levelClip(const std::string& name, int frames, float level, int rate = 44100) {
  return makeClip(name, frames, [&](int) { return level; }, rate);
}

// The left side of interleaved stereo.
inline std::vector<float> left(std::span<const float> stereo) {
  std::vector<float> out;
  for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

inline std::vector<LogLine> linesAt(LogLevel level) {
  std::vector<LogLine> out;
  for (LogLine& line : Log::take()) {
    if (line.level == level) out.push_back(std::move(line));
  }
  return out;
}

// Sign changes per second of a mono stretch: twice the pitch for a plain tone.
inline double crossingsPerSecond(std::span<const float> samples, int rate) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
  }
  return samples.empty() ? 0.0 : crossings * static_cast<double>(rate) / samples.size();
}

// The fundamental of a stretch by autocorrelation: the shortest lag that matches about as
// well as the best one, so overtones and multiples of the period do not mislead it.
inline double pitchHz(std::span<const float> s, int rate, double minHz = 60.0, double maxHz = 2500.0) {
  const size_t minLag = static_cast<size_t>(rate / maxHz), maxLag = static_cast<size_t>(rate / minHz);
  if (s.size() < 2 * maxLag + 2) return 0.0;
  std::vector<double> score(maxLag + 2, 0.0);
  double best = 0.0;
  for (size_t lag = minLag; lag <= maxLag + 1; ++lag) {
    double cross = 0.0, a = 0.0, b = 0.0;
    for (size_t i = 0; i + lag < s.size(); ++i) {
      cross += s[i] * s[i + lag];
      a += s[i] * s[i];
      b += s[i + lag] * s[i + lag];
    }
    score[lag] = cross / std::sqrt(a * b + 1e-12);
    best = std::max(best, score[lag]);
  }
  for (size_t lag = minLag + 1; lag <= maxLag; ++lag) {
    if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]) {
      return static_cast<double>(rate) / static_cast<double>(lag);
    }
  }
  return 0.0;
}

}  // namespace eng::test
