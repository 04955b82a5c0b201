// The run state the runner's components read from other subsystems: screen state, run
// phase, power-up flags and the pause panel. A missing manager reads as "off".
#pragma once

#include <string>

#include "engine/core/handle.h"

namespace eng {
class Animation;
}

namespace game {

bool onRunHud();        // GameManager::currentState is HUDController
bool runIsPlaying();    // Game::gameState is Playing
bool jetpackOn();       // PlayerPowerManager::isJetpackEnabled
bool unicornRunOn();    // PlayerPowerManager::isUnicornRunPower
bool pausePanelShown(); // HudController::pausePanel is active
// The unicorn request of a double tap (or its key), when no unicorn run is on.
void requestUnicornRun();

// The clip player of a model: on the object itself or its first descendant; null if none.
eng::Animation* clipPlayer(const eng::ObjRef& model);
void playClip(const eng::ObjRef& model, const std::string& clip);
void stopClip(const eng::ObjRef& model, const std::string& clip);

}  // namespace game
