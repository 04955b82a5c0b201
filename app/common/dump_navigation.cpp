// Dump sections of the screens: screen states, the menu stack, the run phase, buttons.
#include <optional>

#include "app/common/dump.h"
#include "app/common/script.h"
#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/ui/navigation/MenuManager.h"

namespace app {

void registerNavigationDump() {
  // Opens any screen by its state, for pictures and layout checks of every screen.
  ScriptRunner::addCommand([](const std::vector<std::string>& w, std::string& fatal) {
    if (w.empty() || w[0] != "show-screen") return false;
    if (w.size() != 2) {
      fatal = "usage: show-screen STATE";
      return true;
    }
    std::optional<game::GameState> state;
    for (size_t i = 0; i < game::enumNames(game::GameState{}).size(); ++i)
      if (w[1] == game::enumNames(game::GameState{})[i]) state = static_cast<game::GameState>(i);
    if (!state) {
      fatal = "show-screen: no screen state \"" + w[1] + "\"";
      return true;
    }
    game::MenuManager* mm = eng::Engine::exists() ? game::MenuManager::Instance() : nullptr;
    if (!mm || !mm->GetMenuForState(*state)) {
      fatal = "show-screen: the scene has no menu for " + w[1] + " (a wait first lets the scene load)";
      return true;
    }
    mm->PushMenu(*state);
    return true;
  });
  addDumpSection("screen", [](eng::Engine&) -> nlohmann::json {
    auto* gm = game::GameManager::Instance();
    return gm ? nlohmann::json(game::stateName(gm->currentState)) : nlohmann::json(nullptr);
  });
  addDumpSection("previous_screen", [](eng::Engine&) -> nlohmann::json {
    auto* gm = game::GameManager::Instance();
    return gm ? nlohmann::json(game::stateName(gm->previousState)) : nlohmann::json(nullptr);
  });
  addDumpSection("menu_stack", [](eng::Engine&) {
    nlohmann::json a = nlohmann::json::array();
    if (auto* mm = game::MenuManager::Instance())
      for (auto s : mm->stackContents()) a.push_back(game::stateName(s));
    return a;
  });
  addDumpSection("menus_shown", [](eng::Engine&) {
    nlohmann::json a = nlohmann::json::array();
    if (auto* mm = game::MenuManager::Instance())
      for (auto s : mm->shownMenus()) a.push_back(game::stateName(s));
    return a;
  });
  addDumpSection("phase", [](eng::Engine&) { return game::phaseName(game::Game::gameState); });
  addDumpSection("buttons", [](eng::Engine& e) {
    nlohmann::json a = nlohmann::json::array();
    for (auto* b : e.findObjectsOfType<eng::Button>()) {
      nlohmann::json handlers = nlohmann::json::array();
      for (auto& bind : b->onClick)
        handlers.push_back(bind.arg.kind == eng::ArgKind::None ? bind.method : bind.method + "(" + bind.arg.text() + ")");
      a.push_back({{"path", b->object().path()}, {"handlers", handlers}, {"interactable", b->interactable}});
    }
    return a;
  });
}

}  // namespace app
