/*
 * Adds the navigation component types to the engine's registry, each under a string equal to its
 * class name.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/ui/navigation/BackKeyClose.h"
#include "game/ui/navigation/BaseMenu.h"
#include "game/ui/navigation/MenuManager.h"

namespace game {

void registerNavigationTypes() {
  auto& r = eng::Registry::get();
  r.add<BaseMenu>("BaseMenu");
  r.add<BackKeyClose>("BackKeyClose");
  r.add<MenuManager>("MenuManager");
}

}  // namespace game
