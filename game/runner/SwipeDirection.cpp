/*
 * Supplies the direction names, indexed by the enum values 0 to 3.
 */
#include "game/runner/SwipeDirection.h"

namespace game {

namespace {
const char* const kDirectionNames[] = {"Up", "Left", "Right", "Down"};
}

std::span<const char* const> enumNames(SwipeDirection) { return kDirectionNames; }

}  // namespace game
