#include "game/ui/screens/ExitMenuScript.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/ui/navigation/MenuManager.h"

namespace game {

void ExitMenuScript::ExitYesCallBack() { eng::Engine::get().quit(); }

void ExitMenuScript::ExitNoCallBack() {
  // Only the popup goes: pushing the menu again would grow the stack at every Escape.
  if (MenuManager* m = MenuManager::Instance()) m->PopMenu();
}

void ExitMenuScript::describe(eng::TypeBuilder<ExitMenuScript>& t) {
  t.base<BaseMenu>()
      .method("ExitYesCallBack", &ExitMenuScript::ExitYesCallBack)
      .method("ExitNoCallBack", &ExitMenuScript::ExitNoCallBack);
}

}  // namespace game
