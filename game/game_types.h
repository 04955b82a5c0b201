// Registers every component type of the game.
#pragma once

namespace game {
void registerGameTypes();
}
