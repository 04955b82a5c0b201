// Opens the privacy policy, a link kept in the game's settings, from any consent popup.
#pragma once

#include "engine/core/object.h"

namespace game {

void openPrivacyPolicy();

class PrivacyLink : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<PrivacyLink>& t);
  void OnPrivacyButtonClicked() { openPrivacyPolicy(); }
};

}  // namespace game
