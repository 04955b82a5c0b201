#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/ui/navigation/BackKeyClose.h"
#include "game/ui/navigation/BaseMenu.h"
#include "game/ui/navigation/MenuManager.h"

namespace game {

void registerNavigationTypes() {
  auto& r = eng::Registry::get();
  r.add<BaseMenu>("BaseMenu")
      .field("state", &BaseMenu::state)
      .field("isPopup", &BaseMenu::isPopup)
      .method("BackBtnPressed", &BaseMenu::BackBtnPressed)
      .method("NextButtonPressed", &BaseMenu::NextButtonPressed);
  r.add<BackKeyClose>("BackKeyClose").field("closeButton", &BackKeyClose::closeButton);
  r.add<MenuManager>("MenuManager").field("menus", &MenuManager::menus).field("mode", &MenuManager::mode);
}

}  // namespace game
