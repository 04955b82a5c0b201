// The popup that sells unicorn runs for coins, one at a time.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace game {

class DoubleTapPowerController : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<DoubleTapPowerController>& t);
  static constexpr int kPrice = 300;

  eng::Ref<eng::Text> coinsText;
  eng::Ref<eng::Text> doublePowerText;
  eng::ObjRef notEnoghCoins;
  eng::ObjRef coinBtn;

  void onEnable() override;
  void DoubleTapBuyerCallBack();
  void CloseNotEnoughCoinDisable();
  void StoreBtnCallback();
  void closeDoubleTapPopUp();

 private:
  void showTotals();
};

}  // namespace game
