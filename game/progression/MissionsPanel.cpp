/*
 * Draws each mission row from its stored status and moves missions from "locked" to "Unlocked".
 * Other screens call the static unlock() without needing this panel, since the status lives in the
 * settings store and the badge on the main menu. start() reads the same keys back.
 */
#include "game/progression/MissionsPanel.h"

#include "engine/anim/tween.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/progression/Mission.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "game/ui/widgets_util.h"

namespace game {

namespace {
// Null when the menu, its button or the button's tween is absent, so the caller must test the
// result.
eng::TweenScale* menuPulse() {
  MainMenuScreen* menu = MainMenuScreen::Instance();
  eng::Object* b = menu ? menu->missionBtn.get() : nullptr;
  return b ? b->getComponent<eng::TweenScale>() : nullptr;
}
}  // namespace

void MissionsPanel::setMenuBadge(bool on) {
  MainMenuScreen* menu = MainMenuScreen::Instance();
  if (!menu) return;
  if (eng::TweenScale* pulse = menuPulse()) {
    pulse->setEnabled(on);
    if (on) pulse->playForward();
  }
  menu->missionCompleteSplash.setActive(on);
}

bool MissionsPanel::unlock(int i) {
  auto& store = eng::Engine::get().store();
  // The stored text must be exactly "locked". This makes repeated calls harmless: a second one
  // returns false and cannot take a "Completed" mission back to "Unlocked".
  if (store.getString(key(i)) != "locked") return false;
  store.setString(key(i), "Unlocked");
  setMenuBadge(true);
  return true;
}

void MissionsPanel::start() {
  auto& store = eng::Engine::get().store();
  for (int i = 0; i < totalMission; ++i) {
    Mission* row = static_cast<size_t>(i) < mission.size() ? mission[static_cast<size_t>(i)].get() : nullptr;
    // A missing row is skipped and the rest are still drawn, so the mission list may be shorter
    // than totalMission.
    if (!row) continue;
    std::string status = store.getString(key(i));
    if (status == "locked") {
      setInteractable(row->coinsBtn, false);
    } else if (status == "Unlocked") {
      setInteractable(row->coinsBtn, true);
      setMenuBadge(true);
    } else if (status == "Completed") {
      row->coinsBtn.setActive(false);
      row->tick.setActive(true);
    }
  }
}

void MissionsPanel::HomeBtnCallBack() {
  if (MenuManager* mm = MenuManager::Instance()) mm->PopMenu();
}

void MissionsPanel::describe(eng::TypeBuilder<MissionsPanel>& t) {
  t.base<BaseMenu>()
      .field("mission", &MissionsPanel::mission)
      .method("HomeBtnCallBack", &MissionsPanel::HomeBtnCallBack);
}

}  // namespace game
