// The holder through which a unicorn save sets the run going again.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class Timer : public eng::Component {
 public:
  static Timer* time();
  static void resetStatics();

  eng::ObjRef videoAdsPopUp;
  bool rewardforCoinCheck = false;

  void awake() override;
  void StartTimer();
  void disableAdsPopUp();
  // The free-coins pair: a video request sets the flag, its reward adds the coins.
  void RewardedBtnClick();
  void RewardAfterVideoForCoins();

 private:
  static eng::Ref<Timer> time_;
};

}  // namespace game
