// The holder through which a unicorn save sets the run going again.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class Timer : public eng::Component, public eng::Singleton<Timer, eng::InstanceLookup::ClaimedOnly> {
 public:
  static void describe(eng::TypeBuilder<Timer>& t);
  static Timer* time() { return instance(); }

  eng::ObjRef videoAdsPopUp;
  bool rewardforCoinCheck = false;

  void awake() override;
  void StartTimer();
  void disableAdsPopUp();
  // The free-coins pair: a video request sets the flag, its reward adds the coins.
  void RewardedBtnClick();
  void RewardAfterVideoForCoins();

 private:
};

}  // namespace game
