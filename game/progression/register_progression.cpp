#include "engine/scene/registry.h"
#include "game/game_types.h"
#include "game/progression/DoubleTapPowerController.h"

namespace game {

void registerProgressionTypes() {
  eng::Registry::get()
      .add<DoubleTapPowerController>("DoubleTapPowerController")
      .field("coinsText", &DoubleTapPowerController::coinsText)
      .field("doublePowerText", &DoubleTapPowerController::doublePowerText)
      .field("notEnoghCoins", &DoubleTapPowerController::notEnoghCoins)
      .field("coinBtn", &DoubleTapPowerController::coinBtn)
      .method("DoubleTapBuyerCallBack", &DoubleTapPowerController::DoubleTapBuyerCallBack)
      .method("CloseNotEnoughCoinDisable", &DoubleTapPowerController::CloseNotEnoughCoinDisable)
      .method("StoreBtnCallback", &DoubleTapPowerController::StoreBtnCallback)
      .method("closeDoubleTapPopUp", &DoubleTapPowerController::closeDoubleTapPopUp);
}

}  // namespace game
