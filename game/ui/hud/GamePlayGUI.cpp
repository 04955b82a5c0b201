/*
 * Turns the runner's position into the score every frame and lets that score drive the record
 * notice and the difficulty steps. Coins arrive through OnCoinCollected, which updates the run's
 * count and the saved total together. GameOverPannel later reads both numbers, and GamePlayManager
 * calls ShowGameOverPopup by name when a run ends.
 */
#include "game/ui/hud/GamePlayGUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/registry.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "game/core/GameStats.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/RunAccess.h"
#include "game/runner/PlayerScript.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"

namespace game {

namespace {
// With no record yet, a score of 1 would already beat it; the notice waits for 101.
constexpr int kRecordNoticeMinScore = 100;
constexpr double kRecordNoticeSeconds = 1.5;

void setSpeed(float s) {
  if (PlayerScript* p = PlayerScript::instance()) p->speed = s;
}
}  // namespace

void GamePlayGUI::awake() { claimInstance(); }

void GamePlayGUI::update() {
  GamePlayManager* gpm = GamePlayManager::instance();
  eng::Object* runner = gpm ? gpm->player.get() : nullptr;
  if (!runner) return;
  // The score is the distance past z = 2 with the fraction dropped: z = 105.9 gives 103. Behind
  // that point the value is negative and is clamped to 0, and clamping before the cast keeps it
  // within int.
  double distance = std::trunc(static_cast<double>(runner->transform().position().z) - 2.0);
  score = static_cast<int>(std::clamp(distance, 0.0, static_cast<double>(INT_MAX)));
  if (eng::Text* t = scoreText.get()) t->text = std::to_string(score);

  GameStats* stats = run::stats();
  // highScoreShow sets the flag when it hides the notice, which ends it for this run unless
  // GameOverPannel clears the flag for a continue.
  if (stats && score > stats->HighScore() && !oneTimeShowHighScoreText && score > kRecordNoticeMinScore) {
    highScoreText.setActive(true);
    invoke("highScoreShow", kRecordNoticeSeconds);
  }
  difficultySteps();
}

// Each step once per run, the thresholds tested in order; the first one not reached ends
// the frame's work.
void GamePlayGUI::difficultySteps() {
  if (score <= 3000) return;
  // The flag keeps later frames from setting the speed again. A score that jumps past several
  // thresholds runs those steps in one frame, and the last speed holds.
  if (!speedCheck1) {
    speedCheck1 = true;
    setSpeed(40);
    run::setFarClip(190);
  }
  if (score < 6001) return;
  if (!speedCheck2) {
    speedCheck2 = true;
    setSpeed(45);
    run::setFarClip(170);
    run::setFog(120.6f, 165.6f);
  }
  if (score < 9001) return;
  // The flags are not numbered in step order: speedCheck4 guards the third step and speedCheck3
  // the fourth.
  if (!speedCheck4) {
    speedCheck4 = true;
    setSpeed(50);
    run::setFarClip(160);
  }
  if (score < 14001) return;
  if (!speedCheck3) {
    speedCheck3 = true;
    setSpeed(55);
    run::setFarClip(150);
    run::setFog(100.6f, 145.6f);
  }
}

void GamePlayGUI::OnCoinCollected() {
  PlayerPowerManager* power = PlayerPowerManager::instance();
  int increment = power && power->isDoubleCoinsEnabled ? 2 : 1;
  // Counts saturate rather than wrap into a negative number.
  coinsCollected = coinsCollected > INT_MAX - increment ? INT_MAX : coinsCollected + increment;
  // The saved total grows with the pickup, not at the end of the run.
  if (GameStats* stats = run::stats()) stats->addCoins(increment);
  if (eng::Text* t = coinText.get()) t->text = std::to_string(coinsCollected);
}

// Runs 1.3 seconds after the fatal hit, by way of GamePlayManager::GameIsOver.
void GamePlayGUI::ShowGameOverPopup() {
  if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::GameOver);
  run::playOnModel("DeathOne");
}

void GamePlayGUI::highScoreShow() {
  highScoreText.setActive(false);
  oneTimeShowHighScoreText = true;
}

void GamePlayGUI::describe(eng::TypeBuilder<GamePlayGUI>& t) {
  t.field("score", &GamePlayGUI::score)
      .field("coinsCollected", &GamePlayGUI::coinsCollected)
      .field("highScoreText", &GamePlayGUI::highScoreText)
      .field("scoreText", &GamePlayGUI::scoreText)
      .field("coinText", &GamePlayGUI::coinText)
      .field("oneTimeShowHighScoreText", &GamePlayGUI::oneTimeShowHighScoreText)
      .field("speedCheck1", &GamePlayGUI::speedCheck1)
      .field("speedCheck2", &GamePlayGUI::speedCheck2)
      .field("speedCheck3", &GamePlayGUI::speedCheck3)
      .field("speedCheck4", &GamePlayGUI::speedCheck4)
      .method("OnCoinCollected", &GamePlayGUI::OnCoinCollected)
      .method("ShowGameOverPopup", &GamePlayGUI::ShowGameOverPopup)
      .method("highScoreShow", &GamePlayGUI::highScoreShow);
}

}  // namespace game
