// Registers every component type of the game, subsystem by subsystem (bases first).
#pragma once

namespace game {

void registerCoreTypes();
void registerNavigationTypes();

void registerGameTypes();

}  // namespace game
