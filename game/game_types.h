// Registers every component type of the game, subsystem by subsystem (bases first).
#pragma once

namespace game {

void registerCoreTypes();
void registerNavigationTypes();
void registerRunnerTypes();
void registerTrackTypes();
void registerGameplayTypes();
void registerHudTypes();
void registerScreenTypes();
void registerGameOverTypes();
void registerProgressionTypes();
void registerAdsTypes();
void registerSoundTypes();

void registerGameTypes();

}  // namespace game
