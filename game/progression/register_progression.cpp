/*
 * Adds the progression components to the engine's registry, each under a string equal to its class
 * name. The string is separate from the type, so renaming a class leaves the registered name as it
 * was until the string is changed too.
 */
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "game/progression/Character_Selection.h"
#include "game/progression/DailyMissionPanelScript.h"
#include "game/progression/DoubleTapPowerController.h"
#include "game/progression/Mission.h"
#include "game/progression/MissionsPanel.h"
#include "game/progression/_DailyChallengeManager.h"
#include "game/progression/_StoreManagers.h"

namespace game {

void registerProgressionTypes() {
  auto& r = eng::Registry::get();
  r.add<DoubleTapPowerController>("DoubleTapPowerController");
  r.add<_DailyChallengeManager>("_DailyChallengeManager");
  r.add<DailyMissionPanelScript>("DailyMissionPanelScript");
  r.add<_StoreManagers>("_StoreManagers");
  r.add<Character_Selection>("Character_Selection");
  r.add<Mission>("Mission");
  r.add<MissionsPanel>("MissionsPanel");
}

}  // namespace game
