#include "game/ui/navigation/BaseMenu.h"

#include "game/ui/navigation/MenuManager.h"

namespace game {

void BaseMenu::BackBtnPressed() {
  if (MenuManager* m = MenuManager::Instance()) m->PopMenu();
}

}  // namespace game
