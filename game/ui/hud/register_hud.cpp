/*
 * Adds the run HUD's component types to the engine registry, each under a string that matches its
 * class name, GamePlayManager and Timer among them.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/hud/UnicornRunHint.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

void registerHudTypes() {
  auto& r = eng::Registry::get();
  r.add<UnicornRunHint>("UnicornRunHint");
  r.add<GamePlayManager>("GamePlayManager");
  r.add<GamePlayGUI>("GamePlayGUI");
  r.add<HudController>("HudController");
  r.add<Timer>("Timer");
}

}  // namespace game
