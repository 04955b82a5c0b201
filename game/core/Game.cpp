#include "game/core/Game.h"

#include "engine/core/statics.h"

namespace game {

Game::GameState Game::gameState = Game::GameState::None;

namespace {
const char* const kPhaseNames[] = {"None", "Start", "Playing", "Pause", "GameOver"};
// Static state starts afresh with every engine (a new launch).
const bool kReset = [] {
  eng::registerStaticReset([] { Game::gameState = Game::GameState::None; });
  return true;
}();
}  // namespace

std::span<const char* const> enumNames(Game::GameState) { return kPhaseNames; }
const char* phaseName(Game::GameState s) { return kPhaseNames[static_cast<int>(s)]; }

}  // namespace game
