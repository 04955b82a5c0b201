/*
 * Holds the loading bar back until a consent value is stored. start() either launches
 * LoadingRoutine at once or leaves the popup up, in which case OnOkButtonClicked stores the
 * consent and launches it. The routine moves the bar a step each frame and shows the final panel
 * at 100. The bar measures elapsed time, not real loading progress: the game scene is requested
 * only in GotoNext.
 */
#include "game/ui/screens/AutoLoadNextScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomAnalytics.h"
#include "game/ui/screens/PrivacyLink.h"
#include "game/ui/widgets_util.h"

namespace game {

void AutoLoadNextScene::start() {
  if (eng::Slider* bar = loaderSlider.get(); bar && bar->maxValue != 100)
    eng::logError("AutoLoadNextScene on \"", object().path(), "\": the loading bar's range must end at 100, not at ",
                  bar->maxValue, "; the bar would never fill");
  if (eng::Engine::get().store().getInt(kConsentKey, 0) != 0) {
    GDPR_PopUp.setActive(false);
    startRoutine("LoadingRoutine");
    return;
  }
  GDPR_PopUp.setActive(true);
  eng::logInfo("Custom Log GDPR_PopUp.SetActive(true)");
}

// Swaps both buttons for their follow-up objects; nothing is stored until OnOkButtonClicked.
void AutoLoadNextScene::AcceptedButtonClicked() {
  AcceptButton.setActive(false);
  AfterAccept.setActive(true);
  OkButton.setActive(false);
  AfterOk.setActive(true);
}

void AutoLoadNextScene::OnOkButtonClicked() {
  GDPR_PopUp.setActive(false);
  eng::Engine::get().store().setInt(kConsentKey, 1);
  // A second press must not start a second bar.
  if (!isRoutineRunning("LoadingRoutine")) startRoutine("LoadingRoutine");
}

void AutoLoadNextScene::OnPrivacyButtonClicked() { openPrivacyPolicy(); }

void AutoLoadNextScene::GotoNext() {
  everything.setActive(false);
  eng::Engine::get().loadSceneAsync(kGameScene);
}

eng::Routine AutoLoadNextScene::LoadingRoutine() {
  while (true) {
    eng::Slider* bar = loaderSlider.get();
    if (!bar) {
      eng::logError("AutoLoadNextScene on \"", object().path(), "\" has no loaderSlider; the game cannot go on");
      co_return;
    }
    if (bar->value > 100) co_return;
    // The clamp makes the last step land on exactly 100, which the equality test below relies on.
    // At the default speed of 10, a 0.02 s frame adds 0.2, so an empty bar takes about 10 s.
    bar->setValue(std::min(100.0f, bar->value + speedToLoad * eng::deltaTime()));
    // Rounding up shows 0.2 as "1 %", and "100 %" appears as soon as the bar passes 99.
    setText(ProgressText, std::to_string(static_cast<int>(std::ceil(bar->value))) + " %");
    co_await eng::NextFrame{};
    // The slider can go away during the wait, so the reference is fetched again; a null goes back
    // to the top of the loop, which logs the error and ends the routine.
    bar = loaderSlider.get();
    if (!bar) continue;
    // The flag makes this happen once, on the first frame that finds the bar above 50.
    if (!isBannerShowed && bar->value > 50) {
      isBannerShowed = true;
      AdsManager::HideBannerAd();
      CustomAnalytics::logDesignEvent("Loading");
    }
    if (bar->value == 100) {
      everything.setActive(true);
      eng::logInfo("Loading Game Play Scene");
      AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
      co_return;
    }
  }
}

void AutoLoadNextScene::describe(eng::TypeBuilder<AutoLoadNextScene>& t) {
  t.field("loaderSlider", &AutoLoadNextScene::loaderSlider)
      .field("ProgressText", &AutoLoadNextScene::ProgressText)
      .field("speedToLoad", &AutoLoadNextScene::speedToLoad)
      .field("GDPR_PopUp", &AutoLoadNextScene::GDPR_PopUp)
      .field("AcceptButton", &AutoLoadNextScene::AcceptButton)
      .field("AfterAccept", &AutoLoadNextScene::AfterAccept)
      .field("OkButton", &AutoLoadNextScene::OkButton)
      .field("AfterOk", &AutoLoadNextScene::AfterOk)
      .field("everything", &AutoLoadNextScene::everything)
      .field("isBannerShowed", &AutoLoadNextScene::isBannerShowed)
      .method("AcceptedButtonClicked", &AutoLoadNextScene::AcceptedButtonClicked)
      .method("OnOkButtonClicked", &AutoLoadNextScene::OnOkButtonClicked)
      .method("OnPrivacyButtonClicked", &AutoLoadNextScene::OnPrivacyButtonClicked)
      .method("GotoNext", &AutoLoadNextScene::GotoNext)
      .routine("LoadingRoutine", &AutoLoadNextScene::LoadingRoutine);
}

}  // namespace game
