// Static state of game classes (singleton handles, run flags) lives for the process, but
// each new engine is a new launch: classes register a reset that every engine runs first.
#pragma once

#include <functional>

namespace eng {

void registerStaticReset(std::function<void()> reset);
void runStaticResets();

}  // namespace eng
