/*
 * Compares the runner's z with where the run began and calls each due prompt on TutorialManager by
 * method name; game over then hides the prompts and stores the tutorial as done.
 */
#include "game/ui/screens/TutorialCues.h"

#include "engine/core/registry.h"
#include "game/core/Game.h"
#include "game/runner/PlayerScript.h"
#include "game/ui/screens/TutorialManager.h"

namespace game {

void TutorialCues::update() {
  TutorialManager* tm = TutorialManager::Instance();
  if (!tm || !tm->isTutorialPlay) return;
  PlayerScript* runner = PlayerScript::instance();
  if (!runner) return;
  const float z = runner->transform().position().z;
  if (Game::gameState == Game::GameState::Playing) {
    if (!running_) {
      running_ = true;
      // Cue distances count from here: starting at z 5, a cue at 50 fires from z 55.
      startZ_ = z;
    }
    while (next_ < cues.size() && z - startZ_ >= cues[next_].distance) eng::callMethod(*tm, cues[next_++].prompt);
  } else if (running_ && Game::gameState == Game::GameState::GameOver) {
    // The first run is over: the prompts go, and the tutorial with them.
    eng::callMethod(*tm, "GameOver");
    // Clears isTutorialPlay, so later updates return at the first check.
    eng::callMethod(*tm, "TutorailOff");
  }
}

void TutorialCues::describe(eng::TypeBuilder<TutorialCues>& t) {
  t.field("cues", &TutorialCues::cues);
}

}  // namespace game
