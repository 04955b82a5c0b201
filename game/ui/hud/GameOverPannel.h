// The game-over panel: five seconds to continue the run for coins or a video, then the
// record branch or the final panel with the 2x reward, restart and home.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/singleton.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class GameOverPannel : public BaseMenu, public eng::Singleton<GameOverPannel> {
 public:
  static void describe(eng::TypeBuilder<GameOverPannel>& t);

  eng::ObjRef videoAdsPopUp;
  eng::ObjRef saveMePanel;
  eng::ObjRef Coin2XBtn;
  eng::ObjRef gameOverPanel;
  eng::ObjRef notEnoughCoin;
  eng::ObjRef rateUsPop;
  eng::Ref<eng::Text> scoreText;
  eng::Ref<eng::Text> coinText;
  eng::Ref<eng::Text> saveCoinText;
  eng::Ref<eng::Text> savemetotalCoinText;
  eng::Ref<eng::Text> timerText;
  bool saveMeCheck = false;
  std::vector<eng::Ref<eng::Text>> coinsNumber;
  eng::ObjRef saveMeBtn;
  eng::ObjRef Loading;
  eng::ObjRef popup2x;

  void onEnable() override;
  void start() override;

  // Buttons.
  void SaveCallBack();
  void RewardedBtnClick(int rewardNo);
  void rewardedVideo2xbtn();
  void doubleReward2xbtn();
  void OnNoClicked();
  void ReStart();
  void HomeCallBack();
  void rateUsYesCallBack();
  void rateUsNoCallBack();
  void disableAdsPopUp();

  // Steps of the panel.
  void GameOverCallBack();
  eng::Routine WaitTimer();
  void ShowScoreEvents();
  void RewardAdAvailable();
  void ContinioueInGameCallBack();
  void RewardAfterVideoForSave();
  void HidePopUp();
  void PlayerSaveFunc();
  void gameOverPannelFunc();
  eng::Routine OnRestartAfterLoading();
  eng::Routine GotoNext();

  // The score-band event name for a score.
  static const char* scoreBandEvent(int score);

 private:
  void opening();
  void continueRun();
};

}  // namespace game
