#include "game/ui/screens/ExitMenuScript.h"

#include "engine/core/engine.h"
#include "game/ui/navigation/MenuManager.h"

namespace game {

void ExitMenuScript::ExitYesCallBack() { eng::Engine::get().quit(); }

void ExitMenuScript::ExitNoCallBack() {
  if (MenuManager* m = MenuManager::Instance()) {
    m->PopMenu();
    m->PushMenu(GameState::MainMenu);
  }
}

}  // namespace game
