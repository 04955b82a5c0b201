// The four swipe directions of the move commands.
#pragma once

#include <cstdint>
#include <span>

namespace game {

enum class SwipeDirection : int32_t { Up = 0, Left = 1, Right = 2, Down = 3 };

std::span<const char* const> enumNames(SwipeDirection);

}  // namespace game
