// Measuring what a buffer sounds like: whether a clip really sounds, how loud, and where it
// is cut off. For tests, benchmarks and debugging; not used while mixing.
// `stride` picks one channel of interleaved audio (2 reads the left side of stereo).
#pragma once

#include <span>
#include <vector>

namespace eng {

// Root mean square of each run of `windowFrames` frames; a short last window counts too.
std::vector<float> rmsPerWindow(std::span<const float> samples, int windowFrames, int stride = 1);

float peakLevel(std::span<const float> samples);

// The first and last frame whose magnitude exceeds `threshold`; -1 when none does.
long firstAudibleFrame(std::span<const float> samples, float threshold, int stride = 1);
long lastAudibleFrame(std::span<const float> samples, float threshold, int stride = 1);

}  // namespace eng
