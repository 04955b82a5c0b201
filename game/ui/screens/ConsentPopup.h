// The data-use consent popup: accept, confirm (stored for good) and the privacy policy.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class ConsentPopup : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<ConsentPopup>& t);
  eng::ObjRef GDPR_PopUp;
  eng::ObjRef AcceptButton;
  eng::ObjRef AfterAccept;
  eng::ObjRef OkButton;
  eng::ObjRef AfterOk;

  void AcceptedButtonClicked();
  void OnOkButtonClicked();
  void OnPrivacyButtonClicked();
};

}  // namespace game
