// The daily challenge screen: the word's letters, the claim button (locked until the word is
// complete, gone once claimed) with the amount it pays, the ladder's ticks and the countdown.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/singleton.h"
#include "engine/ui/widgets.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class DailyMissionPanelScript : public BaseMenu, public eng::Singleton<DailyMissionPanelScript> {
 public:
  static void describe(eng::TypeBuilder<DailyMissionPanelScript>& t);

  eng::ObjRef lockbtn;
  eng::ObjRef rewardBtn;
  eng::Ref<eng::Text> rewardText;
  eng::ObjRef coinImage;
  std::vector<eng::ObjRef> doneTick;  // one per ladder step, 1..7

  void start() override;
  void onEnable() override;

  void rewardBtnClick();
  void CloseDailyChallengeBtn();
  void RewardGain();
  // The lock over the claim button; a locked claim cannot be clicked either.
  void setLocked(bool locked);
  void DisalbeParticle();

 private:
  void open();
};

}  // namespace game
