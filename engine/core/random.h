// The game's one seedable random source. The mapping from bits to ranges is our own,
// so a seed gives the same run with every compiler and standard library.
#pragma once

#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { setSeed(seed); }

  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t nextU32();
  // Uniform over a, ..., b - 1; returns a when b <= a.
  int range(int a, int b);
  // Uniform over [0, 1], both ends included.
  float value();
  // Uniform over [a, b].
  float range(float a, float b) { return a + (b - a) * value(); }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
  uint64_t seed_ = 0;
};

}  // namespace eng
