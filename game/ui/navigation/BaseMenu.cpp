/*
 * Ties a screen to the MenuManager: the default back action pops the navigation stack, and
 * isOpening compares the menu's own state with the top of that stack.
 */
#include "game/ui/navigation/BaseMenu.h"

#include "engine/core/registry.h"
#include "game/ui/navigation/MenuManager.h"

namespace game {

void BaseMenu::BackBtnPressed() {
  if (MenuManager* m = MenuManager::Instance()) m->PopMenu();
}

bool BaseMenu::isOpening() const {
  MenuManager* m = MenuManager::Instance();
  if (!m) return false;
  auto stack = m->stackContents();
  // stackContents lists bottom to top, so back() is the top.
  return !stack.empty() && stack.back() == state;
}

void BaseMenu::describe(eng::TypeBuilder<BaseMenu>& t) {
  t.field("state", &BaseMenu::state)
      .field("isPopup", &BaseMenu::isPopup)
      .method("BackBtnPressed", &BaseMenu::BackBtnPressed)
      .method("NextButtonPressed", &BaseMenu::NextButtonPressed);
}

}  // namespace game
