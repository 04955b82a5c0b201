// The exit confirmation over the main menu.
#pragma once

#include "game/ui/navigation/BaseMenu.h"

namespace game {

class ExitMenuScript : public BaseMenu {
 public:
  static void describe(eng::TypeBuilder<ExitMenuScript>& t);
  void ExitYesCallBack();
  void ExitNoCallBack();
};

}  // namespace game
