// The table of menus by screen state and the navigation stack. Pushing a state shows its
// menu (hiding the one below unless the new one is a popup); popping returns to the state
// below. Every push and pop reports to GameManager, which mirrors the new top in
// currentState and previousState.
#pragma once

#include <span>
#include <stack>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "game/core/GameState.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class MenuManager : public eng::Component, public eng::Singleton<MenuManager> {
 public:
  static void describe(eng::TypeBuilder<MenuManager>& t);
  enum class Mode { Templates = 0, Objects = 1 };

  eng::ObjRef cam;
  std::vector<eng::Ref<BaseMenu>> menus;
  Mode mode = Mode::Objects;

  void awake() override;
  void start() override;

  void PushMenu(GameState g);
  void PopMenu();
  void PopMenuToState(GameState g);
  void PurgeNavigationStack();
  // The top state; MainMenu (with a warning) when the stack is empty.
  GameState NavigationStackPeek() const;

  BaseMenu* GetMenuForState(GameState g) const;
  void ShowMenu(BaseMenu* bm);
  void HideMenu(BaseMenu* bm);
  void HideAllMenus();
  void ShowMenuAtState(GameState g);
  void HideMenuAtState(GameState g);
  void InformGameManager(GameState g);
  void HandleGameStateChanged(GameState g);

  // For the runner's dump: bottom to top, and the states whose menus are showing.
  std::vector<GameState> stackContents() const;
  std::vector<GameState> shownMenus() const;
  // In Templates mode, the live copy of a shown menu.
  BaseMenu* createdMenu(GameState g) const;

 private:
  void dropDestroyedCopies();
  std::vector<std::pair<GameState, eng::Ref<BaseMenu>>> menuTable;
  std::stack<GameState> navigationStack;
  std::vector<std::pair<GameState, eng::Ref<BaseMenu>>> createdMenus;
  bool started_ = false;
};

std::span<const char* const> enumNames(MenuManager::Mode);

}  // namespace game
