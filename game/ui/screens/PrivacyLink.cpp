/*
 * Passes the privacy link from the settings to the engine; a free function does the work, so
 * AutoLoadNextScene can use it without this component.
 */
#include "game/ui/screens/PrivacyLink.h"

#include "engine/core/links.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/GameSettings.h"

namespace game {

void openPrivacyPolicy() { eng::Engine::get().links().open(GameSettings::get().links.privacyPolicy); }

void PrivacyLink::describe(eng::TypeBuilder<PrivacyLink>& t) {
  t.method("OnPrivacyButtonClicked", &PrivacyLink::OnPrivacyButtonClicked);
}

}  // namespace game
