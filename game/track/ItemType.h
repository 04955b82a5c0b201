// What one cell of a block's lane holds.
#pragma once

#include <cstdint>
#include <span>

namespace game {

enum class ItemType : int32_t { None = 0, Train = 1, SlantTrain = 2, Barigade = 3 };

std::span<const char* const> enumNames(ItemType);

}  // namespace game
