/*
 * Measures raw sample buffers with three read-only scans: windowed RMS, peak, and a threshold
 * search from either end. The strided scans count in frames and read one sample per frame at `f *
 * stride`, while the peak looks at every sample whatever its channel.
 */
#include "engine/audio/level.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<float> rmsPerWindow(std::span<const float> samples, int windowFrames, int stride) {
  std::vector<float> out;
  if (windowFrames <= 0 || stride <= 0) return out;
  // Integer division drops a trailing partial frame, so `f * stride` stays inside the buffer.
  const size_t frames = samples.size() / static_cast<size_t>(stride);
  for (size_t start = 0; start < frames; start += static_cast<size_t>(windowFrames)) {
    const size_t end = std::min(frames, start + static_cast<size_t>(windowFrames));
    double sum = 0.0;
    for (size_t f = start; f < end; ++f) {
      const double s = samples[f * static_cast<size_t>(stride)];
      sum += s * s;
    }
    // Divides by the real window size, not `windowFrames`: 10 frames in windows of 4 give runs of
    // 4, 4 and 2.
    out.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(end - start))));
  }
  return out;
}

float peakLevel(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

long firstAudibleFrame(std::span<const float> samples, float threshold, int stride) {
  if (stride <= 0) return -1;
  const size_t frames = samples.size() / static_cast<size_t>(stride);
  for (size_t f = 0; f < frames; ++f) {
    if (std::fabs(samples[f * static_cast<size_t>(stride)]) > threshold) return static_cast<long>(f);
  }
  return -1;
}

long lastAudibleFrame(std::span<const float> samples, float threshold, int stride) {
  if (stride <= 0) return -1;
  const size_t frames = samples.size() / static_cast<size_t>(stride);
  // The index is unsigned, so it is tested before it is decremented; with no frames the loop never
  // runs and the result is -1.
  for (size_t f = frames; f-- > 0;) {
    if (std::fabs(samples[f * static_cast<size_t>(stride)]) > threshold) return static_cast<long>(f);
  }
  return -1;
}

}  // namespace eng
