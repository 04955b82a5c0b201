#include "game/ui/navigation/BaseMenu.h"

#include "game/ui/navigation/MenuManager.h"

namespace game {

void BaseMenu::BackBtnPressed() {
  if (MenuManager* m = MenuManager::Instance()) m->PopMenu();
}

bool BaseMenu::isOpening() const {
  MenuManager* m = MenuManager::Instance();
  if (!m) return false;
  auto stack = m->stackContents();
  return !stack.empty() && stack.back() == state;
}

}  // namespace game
