#include "game/ui/screens/PrivacyLink.h"

#include "engine/core/engine.h"
#include "engine/core/links.h"
#include "game/core/GameSettings.h"

namespace game {

void openPrivacyPolicy() { eng::Engine::get().links().open(GameSettings::get().links.privacyPolicy); }

}  // namespace game
