#include "engine/core/random.h"

namespace eng {

// PCG32 (O'Neill): small state, good statistics, fully specified.
void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  nextU32();
  state_ += 0x9E3779B97F4A7C15ULL ^ seed;
  nextU32();
}

uint32_t Random::nextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
  uint32_t r;
  do r = nextU32();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(a) + r % span);
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0.
  return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

}  // namespace eng
