// The run's distance score and coins, the four difficulty steps and the new-record notice.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/ui/widgets.h"

namespace game {

class GamePlayGUI : public eng::Component, public eng::Singleton<GamePlayGUI> {
 public:
  static void describe(eng::TypeBuilder<GamePlayGUI>& t);

  int score = 0;
  int coinsCollected = 0;
  eng::ObjRef highScoreText;
  eng::Ref<eng::Text> scoreText;
  eng::Ref<eng::Text> coinText;
  bool oneTimeShowHighScoreText = false;
  bool speedCheck1 = false, speedCheck2 = false, speedCheck3 = false, speedCheck4 = false;

  void awake() override;
  void update() override;

  void OnCoinCollected();
  void ShowGameOverPopup();
  void highScoreShow();

 private:
  void difficultySteps();

};

}  // namespace game
