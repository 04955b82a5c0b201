// A named mono PCM clip: float samples in [-1, 1] at its own sample rate. Clips are made
// once (synthesised from recipes) and then only read, so the mixer shares them freely.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  static constexpr int kDefaultSampleRate = 44100;

  std::string name;
  std::vector<float> samples;
  int sampleRate = kDefaultSampleRate;

  size_t frameCount() const { return samples.size(); }
  double lengthSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace eng
