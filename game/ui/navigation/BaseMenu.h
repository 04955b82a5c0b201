// The base of every screen: the state it stands for and whether it is a popup.
#pragma once

#include "engine/core/object.h"
#include "game/core/GameState.h"

namespace game {

class BaseMenu : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<BaseMenu>& t);
  GameState state = GameState::MainMenu;
  bool isPopup = false;

  virtual void BackBtnPressed();
  virtual void NextButtonPressed() {}

  void MenuWillAppear() {}
  void MenuDidAppear() {}
  void MenuWillDisappear() {}
  void MenuDidDisappear() {}

  // True while this menu's state is the top of the stack: the menu is being opened by a
  // push or a pop, not merely woken by the menu manager's first pass.
  bool isOpening() const;
};

}  // namespace game
