// The start-up scene: asks once for data-use consent, fills the loading bar, then shows the
// panel from which the game scene is loaded.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"

namespace game {

class AutoLoadNextScene : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<AutoLoadNextScene>& t);
  static constexpr const char* kConsentKey = "GDRPEnable";
  static constexpr const char* kGameScene = "Game Play";

  eng::Ref<eng::Slider> loaderSlider;  // range 0 to 100
  eng::Ref<eng::Text> ProgressText;
  float speedToLoad = 10;  // bar units per second of game time
  eng::ObjRef GDPR_PopUp;
  eng::ObjRef AcceptButton;
  eng::ObjRef AfterAccept;
  eng::ObjRef OkButton;
  eng::ObjRef AfterOk;
  eng::ObjRef everything;  // shown when the bar is full
  bool isBannerShowed = false;

  void start() override;

  void AcceptedButtonClicked();
  void OnOkButtonClicked();
  void OnPrivacyButtonClicked();
  void GotoNext();

  eng::Routine LoadingRoutine();
};

}  // namespace game
