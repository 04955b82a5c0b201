// Dump sections of the screens: screen states, the menu stack, the run phase, buttons.
#include <optional>

#include "app/common/dump.h"
#include "app/common/script.h"
#include "app/common/script_commands.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/ui/navigation/MenuManager.h"

namespace app {

namespace {
// Opens any screen by its state, for pictures and layout checks of every screen.
bool showScreenCommand(ScriptRunner& r, const ScriptLine& l) {
  // The command's own name is words[0], so exactly one argument is required before words[1] is
  // read.
  if (l.words.size() != 2) return r.fail("usage: show-screen STATE");
  const std::string& name = l.words[1];
  std::optional<game::GameState> state;
  // The index is cast straight to the state, which holds only while the names are listed in the
  // enum's order, from 0 without gaps. An unknown name leaves the optional empty.
  for (size_t i = 0; i < game::enumNames(game::GameState{}).size(); ++i)
    if (name == game::enumNames(game::GameState{})[i]) state = static_cast<game::GameState>(i);
  if (!state) return r.fail("show-screen: no screen state \"" + name + "\"");
  game::MenuManager* mm = game::MenuManager::Instance();
  // The manager is tested first, so GetMenuForState is not called through a null pointer; either
  // miss fails the command before anything is pushed.
  if (!mm || !mm->GetMenuForState(*state))
    return r.fail("show-screen: the scene has no menu for " + name + " (a wait first lets the scene load)");
  mm->PushMenu(*state);
  return true;
}
}  // namespace

void addNavigationCommands(CommandTable& t) { t.add("show-screen", showScreenCommand); }

void registerNavigationDump() {
  addDumpSection("screen", [](eng::Engine&) -> nlohmann::json {
    auto* gm = game::GameManager::Instance();
    // Null when there is no GameManager. Both branches are wrapped in json because the conditional
    // operator needs one common type.
    return gm ? nlohmann::json(game::stateName(gm->currentState)) : nlohmann::json(nullptr);
  });
  addDumpSection("previous_screen", [](eng::Engine&) -> nlohmann::json {
    auto* gm = game::GameManager::Instance();
    return gm ? nlohmann::json(game::stateName(gm->previousState)) : nlohmann::json(nullptr);
  });
  addDumpSection("menu_stack", [](eng::Engine&) {
    nlohmann::json a = nlohmann::json::array();
    // Without a MenuManager the section is an empty array, not null.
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
  // Read from a static member, so unlike "screen" it needs no GameManager.
  addDumpSection("phase", [](eng::Engine&) { return game::phaseName(game::Game::gameState); });
  addDumpSection("buttons", [](eng::Engine& e) {
    nlohmann::json a = nlohmann::json::array();
    for (auto* b : e.findObjectsOfType<eng::Button>()) {
      nlohmann::json handlers = nlohmann::json::array();
      // A handler bound without an argument appears as its bare name, such as OnNoClicked; one
      // with an argument has its text in brackets, which tells apart buttons that share a method.
      for (auto& bind : b->onClick)
        handlers.push_back(bind.arg.kind == eng::ArgKind::None ? bind.method : bind.method + "(" + bind.arg.text() + ")");
      a.push_back({{"path", b->object().path()}, {"handlers", handlers}, {"interactable", b->interactable}});
    }
    return a;
  });
}

}  // namespace app
