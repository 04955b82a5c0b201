/*
 * Keeps reset callbacks in a list built on first use, so static initialisers can register, and
 * runs them in order.
 */
#include "engine/core/statics.h"

#include <vector>

namespace eng {
namespace {
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

void registerStaticReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void runStaticResets() {
  for (auto& r : resets()) r();
}

}  // namespace eng
