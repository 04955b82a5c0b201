/*
 * Adds the screen components to the engine's registry, pairing each C++ type with a string name.
 * The type comes from the template argument and the string is given separately, so renaming a
 * class does not change the name it is registered under.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/ui/screens/AutoLoadNextScene.h"
#include "game/ui/screens/ExitMenuScript.h"
#include "game/ui/screens/FrontEndFlags.h"
#include "game/ui/screens/HighScorePanelScript.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "game/ui/screens/MoreGames.h"
#include "game/ui/screens/MyButtonScript.h"
#include "game/ui/screens/PauseScreenScript.h"
#include "game/ui/screens/PrivacyLink.h"
#include "game/ui/screens/TutorialCues.h"
#include "game/ui/screens/TutorialManager.h"
#include "game/ui/screens/loading_tips_manager.h"

namespace game {

void registerScreenTypes() {
  auto& r = eng::Registry::get();
  r.add<MainMenuScreen>("MainMenuScreen");
  // This field is bound on the value that add returns, while the other calls here pass just a
  // name; TutorialManager, for one, lists its fields in its own describe.
  r.add<FrontEndFlags>("FrontEndFlags").field("isCharcterSelectOpen", &FrontEndFlags::isCharcterSelectOpen);
  r.add<AutoLoadNextScene>("AutoLoadNextScene");
  r.add<loading_tips_manager>("loading_tips_manager");
  r.add<MoreGames>("MoreGames");
  r.add<MyButtonScript>("MyButtonScript");
  r.add<PauseScreenScript>("PauseScreenScript");
  r.add<TutorialManager>("TutorialManager");
  r.add<PrivacyLink>("PrivacyLink");
  r.add<TutorialCues>("TutorialCues");
  r.add<ExitMenuScript>("ExitMenuScript");
  r.add<HighScorePanelScript>("HighScorePanelScript");
}

}  // namespace game
