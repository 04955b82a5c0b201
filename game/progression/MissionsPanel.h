// The missions screen: ten one-time goals, each "locked" until its goal is met anywhere in
// the game, then "Unlocked" until its coin reward is claimed, then "Completed" for good.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class Mission;

class MissionsPanel : public BaseMenu {
 public:
  static void describe(eng::TypeBuilder<MissionsPanel>& t);
  static constexpr int totalMission = 10;

  std::vector<eng::Ref<Mission>> mission;

  void start() override;
  void HomeBtnCallBack();

  static std::string key(int i) { return "Mission" + std::to_string(i); }
  // Moves mission i from "locked" to "Unlocked" and lights the main menu's mission button;
  // a mission already unlocked or completed is left alone. True when it moved.
  static bool unlock(int i);
  // The main menu's mission button starts or stops pulsing, and its badge shows or hides.
  static void setMenuBadge(bool on);
};

}  // namespace game
