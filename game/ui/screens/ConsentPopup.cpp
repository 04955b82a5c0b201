/*
 * Drives a two-step consent popup: accepting only swaps which objects are shown, and the confirm
 * step hides the popup and writes the consent value.
 */
#include "game/ui/screens/ConsentPopup.h"

#include "engine/core/engine.h"
#include "engine/core/links.h"
#include "engine/scene/registry.h"
#include "engine/store/settings_store.h"
#include "game/core/GameSettings.h"

namespace game {

void ConsentPopup::AcceptedButtonClicked() {
  AcceptButton.setActive(false);
  AfterAccept.setActive(true);
  OkButton.setActive(false);
  AfterOk.setActive(true);
}

void ConsentPopup::OnOkButtonClicked() {
  GDPR_PopUp.setActive(false);
  // This string must stay equal to AutoLoadNextScene::kConsentKey: the start-up scene and the main
  // menu read the same entry and keep their popups hidden once it is not 0.
  eng::Engine::get().store().setInt("GDRPEnable", 1);
}

void ConsentPopup::OnPrivacyButtonClicked() {
  eng::Engine::get().links().open(GameSettings::get().links.privacyPolicy);
}

void ConsentPopup::describe(eng::TypeBuilder<ConsentPopup>& t) {
  t.field("GDPR_PopUp", &ConsentPopup::GDPR_PopUp)
      .field("AcceptButton", &ConsentPopup::AcceptButton)
      .field("AfterAccept", &ConsentPopup::AfterAccept)
      .field("OkButton", &ConsentPopup::OkButton)
      .field("AfterOk", &ConsentPopup::AfterOk)
      .method("AcceptedButtonClicked", &ConsentPopup::AcceptedButtonClicked)
      .method("OnOkButtonClicked", &ConsentPopup::OnOkButtonClicked)
      .method("OnPrivacyButtonClicked", &ConsentPopup::OnPrivacyButtonClicked);
}

}  // namespace game
