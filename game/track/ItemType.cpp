/*
 * Gives each ItemType its name, from a table ordered by enum value.
 */
#include "game/track/ItemType.h"

namespace game {

namespace {
const char* const kItemTypeNames[] = {"None", "Train", "SlantTrain", "Barigade"};
}

std::span<const char* const> enumNames(ItemType) { return kItemTypeNames; }

}  // namespace game
