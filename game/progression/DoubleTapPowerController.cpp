/*
 * Sells one unicorn run per press for kPrice coins and keeps the figures on screen in step. The
 * purchase callback takes the coins, adds the run, rewrites the popup's totals, then counts the
 * purchase toward a mission and refreshes the main menu's texts. The balance and the run count
 * live in GameStats, and the mission's status in the settings store.
 */
#include "game/progression/DoubleTapPowerController.h"

#include "engine/anim/tween.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "game/ui/widgets_util.h"

namespace game {

void DoubleTapPowerController::onEnable() { showTotals(); }

void DoubleTapPowerController::showTotals() {
  if (GameStats* st = GameManager::liveStats()) {
    setText(coinsText, std::to_string(st->CoinsCount()));
    setText(doublePowerText, std::to_string(st->UnicornPurchase()));
  }
}

void DoubleTapPowerController::DoubleTapBuyerCallBack() {
  GameStats* st = GameManager::liveStats();
  GameManager* gm = GameManager::Instance();
  if (!st || !gm) return;
  // Tested before anything is written, so a refused purchase changes no total. Exactly 300 coins
  // are enough; 299 only hide the buy button.
  if (st->CoinsCount() < kPrice) {
    coinBtn.setActive(false);
    return;
  }
  st->addCoins(-kPrice);
  st->UnicornPurchase(st->UnicornPurchase() + 1);
  showTotals();

  auto& store = eng::Engine::get().store();
  // Purchases count only while the mission is "locked". The counter rises before the test below,
  // so from 0 the fifth purchase makes it 5 and unlocks the mission in the same press.
  if (gm->missionSixCounter <= 5 && store.getString("Mission5") == "locked") gm->missionSixCounter += 1;
  MainMenuScreen* menu = MainMenuScreen::Instance();
  if (gm->missionSixCounter >= 5 && store.getString("Mission5") == "locked") {
    store.setString("Mission5", "Unlocked");
    if (menu) {
      if (eng::Object* b = menu->missionBtn.get())
        if (auto* pulse = b->getComponent<eng::TweenScale>()) pulse->setEnabled(true);
      menu->missionCompleteSplash.setActive(true);
    }
  }
  // In the HUDController state the main menu's texts are left alone; in other states they would
  // show the old totals without this.
  if (gm->currentState != GameState::HUDController && menu) {
    if (!menu->lifeTimecoins.empty()) setText(menu->lifeTimecoins[0], std::to_string(st->CoinsCount()));
    setText(menu->unicornPurchaseNo, std::to_string(st->UnicornPurchase()));
  }
}

void DoubleTapPowerController::CloseNotEnoughCoinDisable() { notEnoghCoins.setActive(false); }

void DoubleTapPowerController::StoreBtnCallback() {
  if (MenuManager* m = MenuManager::Instance()) m->PushMenu(GameState::STORE);
}

// Sets the time scale back to 1 before hiding the popup, so that game time runs at normal speed
// once it is gone.
void DoubleTapPowerController::closeDoubleTapPopUp() {
  eng::Engine::get().setTimeScale(1);
  object().setActive(false);
}

void DoubleTapPowerController::describe(eng::TypeBuilder<DoubleTapPowerController>& t) {
  t.field("coinsText", &DoubleTapPowerController::coinsText)
      .field("doublePowerText", &DoubleTapPowerController::doublePowerText)
      .field("notEnoghCoins", &DoubleTapPowerController::notEnoghCoins)
      .field("coinBtn", &DoubleTapPowerController::coinBtn)
      .method("DoubleTapBuyerCallBack", &DoubleTapPowerController::DoubleTapBuyerCallBack)
      .method("CloseNotEnoughCoinDisable", &DoubleTapPowerController::CloseNotEnoughCoinDisable)
      .method("StoreBtnCallback", &DoubleTapPowerController::StoreBtnCallback)
      .method("closeDoubleTapPopUp", &DoubleTapPowerController::closeDoubleTapPopUp);
}

}  // namespace game
