#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/ui/screens/ConsentPopup.h"
#include "game/ui/screens/ExitMenuScript.h"
#include "game/ui/screens/FrontEndFlags.h"
#include "game/ui/screens/HighScorePanelScript.h"
#include "game/ui/screens/MainMenuScreen.h"

namespace game {

void registerScreenTypes() {
  auto& r = eng::Registry::get();
  r.add<MainMenuScreen>("MainMenuScreen");
  r.add<FrontEndFlags>("FrontEndFlags").field("isCharcterSelectOpen", &FrontEndFlags::isCharcterSelectOpen);
  r.add<ConsentPopup>("ConsentPopup");
  r.add<ExitMenuScript>("ExitMenuScript");
  r.add<HighScorePanelScript>("HighScorePanelScript");
}

}  // namespace game
