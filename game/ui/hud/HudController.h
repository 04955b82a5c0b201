// The run HUD (the menu of the HUDController state): power-up bars, unicorn widgets, pause,
// 2x offer, loading overlay, fog, the pickup spawner, and the way home or into a new run.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/singleton.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class HudController : public BaseMenu, public eng::Singleton<HudController> {
 public:
  static void describe(eng::TypeBuilder<HudController>& t);

  std::vector<eng::Ref<eng::Image>> fillBar;
  eng::Ref<eng::Image> doubleTapPowerBar;
  eng::ObjRef doubleTapPower;
  eng::ObjRef doubleTapSpriteAnim;
  eng::ObjRef text2x;
  eng::ObjRef magnetText;
  eng::ObjRef pausePanel;
  eng::ObjRef doubleTapGamePlayIcon;
  eng::ObjRef numberofUnicornIcon;
  eng::ObjRef dailyChallengePopUp;
  std::vector<eng::ObjRef> powerUp;
  eng::ObjRef pauseTimer;
  eng::ObjRef wordPannel;
  eng::Ref<eng::Text> unicronPurchaseNo;
  eng::ObjRef Loading;
  eng::ObjRef popup2x;

  void start() override;
  void onApplicationPause(bool paused) override;

  void ShowMagnetPowerUpBar(float value);
  void ShowDoubleCoinsPowerUpBar(float value);
  void ShowFlyingPowerUpBar(float value);
  void ShowDoubleTapPowerUpBar(float value);
  void DoubleTapSavePlayer();
  void DoubleTapBuyerPopUpActive();

  void PauseCallBack();
  void ResumeCallBack();
  void HomeCallBack();
  void ReStart();
  void OnNoClicked();
  void RewardedBtnClick2x();
  void RewardedAfterVideoBtnClick2x();
  void BlinkNumberOfUnicorns();
  void HideNumberofUnicorn();
  void DisableDoubleTapIcon();
  // Opens the 2x-coins offer (the pause panel's restart button).
  void Open2xOffer();

  // Scheduled calls and routines.
  void FogEnable();
  void PowerUpCreate();
  void PlayerCollider();
  void HideDoubleTapIcon();
  eng::Routine AfterLoadingHome();
  eng::Routine AfterLoadingRestart();

 private:
  eng::Image* bar(int slot) const;
  eng::ObjRef container(int slot) const;

};

}  // namespace game
