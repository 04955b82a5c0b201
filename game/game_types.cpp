#include "game/game_types.h"

namespace game {
void registerGameTypes() {}
}  // namespace game
