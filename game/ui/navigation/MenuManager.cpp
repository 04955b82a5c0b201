/*
 * Keeps a table from state to menu and a stack of states, and turns pushes and pops into hiding
 * and showing menus. start builds the table, then takes back a stack saved for the scene or pushes
 * the initial state; until the table is built, a push finds no menu. In Objects mode the
 * registered menus themselves are switched on and off; in Templates mode they serve as patterns,
 * and copies of them are made on show and destroyed on hide.
 */
#include "game/ui/navigation/MenuManager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
// The order follows the values of Mode: Templates is 0, Objects is 1.
const char* const kModes[] = {"Templates", "Objects"};

// The component of the copy that stands where `original` stood on the template.
BaseMenu* matchingMenu(const eng::Object& copy, const BaseMenu& original) {
  // Matching by position finds the right component even if the object carries more than one
  // BaseMenu; the plain lookup at the end serves only when the position yields no match.
  const auto& src = original.object().components();
  const auto& dst = copy.components();
  for (size_t i = 0; i < src.size() && i < dst.size(); ++i)
    if (src[i].get() == &original) return dynamic_cast<BaseMenu*>(dst[i].get());
  return copy.getComponent<BaseMenu>();
}
}  // namespace

std::span<const char* const> enumNames(MenuManager::Mode) { return kModes; }

void MenuManager::awake() {
  if (eng::Engine::get().findWithTag("MenuManager").size() > 1) eng::Engine::get().destroy(&object());
  if (GameManager* gm = GameManager::Instance())
    gm->GameStateChanged.add(this, "HandleGameStateChanged", &MenuManager::HandleGameStateChanged);
}

void MenuManager::HandleGameStateChanged(GameState) {}

void MenuManager::start() {
  eng::Engine::get().input().setPortrait(true);
  menuTable.clear();
  createdMenus.clear();
  for (size_t i = 0; i < menus.size(); ++i) {
    BaseMenu* m = menus[i].get();
    if (!m) {
      eng::logError("MenuManager on \"", object().path(), "\": menus[", i, "] is empty; skipped");
      continue;
    }
    eng::logInfo("Creating Menu ", stateName(m->state));
    // A duplicate state ends start here, before the stack is restored or a first menu is shown.
    if (GetMenuForState(m->state)) {
      eng::logError("MenuManager on \"", object().path(), "\": the state ", stateName(m->state),
                    " is registered twice in menus (again by \"", m->object().path(),
                    "\"); each state may have one menu. The menu manager stops here.");
      return;
    }
    menuTable.emplace_back(m->state, eng::Ref<BaseMenu>(m));
    // Wakes each menu once. The stack is filled only after this loop, which lets
    // BaseMenu::isOpening tell this pass from a real opening.
    m->object().setActive(true);
    m->object().setActive(false);
  }

  GameManager* gm = GameManager::Instance();
  const std::string& scene = eng::Engine::get().sceneName();
  navigationStack = {};
  if (gm) {
    auto& saved = gm->navigationManager.navigationStacks;
    if (auto it = saved.find(scene); it != saved.end()) {
      navigationStack = it->second;
      // A saved stack is used once: it leaves the GameManager's store as soon as it is taken over.
      saved.erase(it);
    }
  }
  for (auto& [s, m] : menuTable) HideMenu(m.get());
  started_ = true;
  // A restored stack shows its top menu directly, without pushing, since its entries are already
  // in place; an empty one gets initialState as its bottom entry.
  if (!navigationStack.empty())
    ShowMenu(GetMenuForState(navigationStack.top()));
  else if (gm)
    PushMenu(gm->initialState);
}

// Null when the state has no menu; ShowMenu and HideMenu accept that, so callers pass the result
// straight on.
BaseMenu* MenuManager::GetMenuForState(GameState g) const {
  for (auto& [s, m] : menuTable)
    if (s == g) return m.get();
  return nullptr;
}

BaseMenu* MenuManager::createdMenu(GameState g) const {
  for (auto& [s, m] : createdMenus)
    if (s == g && m.get()) return m.get();
  return nullptr;
}

// A copy destroyed by something else (a scene script, a reload of its canvas) must not hide
// the live copy shown after it, nor make every later show add one more.
void MenuManager::dropDestroyedCopies() {
  std::erase_if(createdMenus, [](const auto& p) { return !p.second.get(); });
}

void MenuManager::InformGameManager(GameState g) {
  if (GameManager* gm = GameManager::Instance()) gm->ChangeGameStateTo(g);
}

void MenuManager::ShowMenu(BaseMenu* bm) {
  if (!bm) return;
  if (mode == Mode::Objects) {
    bm->MenuWillAppear();
    bm->object().setActive(true);
    bm->MenuDidAppear();
  } else if (mode == Mode::Templates) {
    dropDestroyedCopies();
    // A state has at most one live copy: showing it again, as when a popup above it is popped,
    // reuses the copy instead of making another.
    if (BaseMenu* copy = createdMenu(bm->state)) {
      copy->MenuWillAppear();
      copy->object().setActive(true);
      copy->MenuDidAppear();
      return;
    }
    auto& e = eng::Engine::get();
    eng::Object* canvas = e.findWithTagFirst("Canvas");
    cam = eng::ObjRef(canvas);
    if (!canvas) eng::logError("MenuManager: no object tagged \"Canvas\" to hold the menu ", stateName(bm->state));
    // Copies stay hidden until the three steps below show them.
    bool wasActive = bm->object().activeSelf();
    bm->object().setActive(false);
    eng::Object* copyObj = e.instantiate(bm->object(), canvas, false);
    // Only the copy should start inactive, so the template gets its former state back.
    bm->object().setActive(wasActive);
    if (!copyObj) return;
    copyObj->transform().setLocalScale({1, 1, 1});
    copyObj->transform().setLocalPosition({0, 0, 0});
    BaseMenu* copy = matchingMenu(*copyObj, *bm);
    if (!copy) return;
    copy->MenuWillAppear();
    copyObj->setActive(true);
    copy->MenuDidAppear();
    createdMenus.emplace_back(bm->state, eng::Ref<BaseMenu>(copy));
  }
}

void MenuManager::HideMenu(BaseMenu* bm) {
  if (!bm) return;
  if (mode == Mode::Objects) {
    bm->MenuWillDisappear();
    bm->object().setActive(false);
    bm->MenuDidDisappear();
  } else if (mode == Mode::Templates) {
    dropDestroyedCopies();
    auto it = std::find_if(createdMenus.begin(), createdMenus.end(), [&](auto& p) { return p.first == bm->state; });
    if (it == createdMenus.end()) return;
    BaseMenu* copy = it->second.get();
    // The entry goes before the hooks run, so createdMenu no longer finds a copy that is on its
    // way out; the pointer is read first because erasing invalidates the iterator.
    createdMenus.erase(it);
    if (!copy) return;
    copy->MenuWillDisappear();
    copy->object().setActive(false);
    copy->MenuDidDisappear();
    eng::Engine::get().destroy(&copy->object());
  }
}

// Hides the menus only; the navigation stack keeps its entries.
void MenuManager::HideAllMenus() {
  for (auto& [s, m] : menuTable) HideMenu(m.get());
}

void MenuManager::ShowMenuAtState(GameState g) { ShowMenu(GetMenuForState(g)); }
void MenuManager::HideMenuAtState(GameState g) { HideMenu(GetMenuForState(g)); }

void MenuManager::PushMenu(GameState g) {
  BaseMenu* m = GetMenuForState(g);
  if (!m) {
    eng::logError("PushMenu(", stateName(g), "): no menu is registered for this state; nothing pushed");
    return;
  }
  // A popup leaves the menu below it showing; any other menu replaces the one on top.
  if (!m->isPopup && !navigationStack.empty()) HideMenu(GetMenuForState(navigationStack.top()));
  // The push must come before ShowMenu: code that runs as the menu is switched on may ask
  // isOpening, which is true only once this state is the top.
  navigationStack.push(g);
  InformGameManager(g);
  ShowMenu(m);
  if (GameManager* gm = GameManager::Instance()) {
    gm->previousState = gm->currentState;
    gm->currentState = g;
  }
}

void MenuManager::PopMenu() {
  // The bottom entry cannot be popped, so a screen always remains to return to: with one entry the
  // call only warns.
  if (navigationStack.size() < 2) {
    eng::logWarning("PopMenu with ", navigationStack.size(), " entr", navigationStack.size() == 1 ? "y" : "ies",
                    " on the stack: nothing to go back to; ignored");
    return;
  }
  HideMenu(GetMenuForState(navigationStack.top()));
  // Popped before the menu below is shown, so that isOpening holds for that menu while it is
  // switched on.
  navigationStack.pop();
  GameState a = navigationStack.top();
  InformGameManager(a);
  ShowMenu(GetMenuForState(a));
  if (GameManager* gm = GameManager::Instance()) {
    gm->previousState = gm->currentState;
    gm->currentState = a;
  }
}

void MenuManager::PopMenuToState(GameState g) {
  auto contents = stackContents();
  if (std::find(contents.begin(), contents.end(), g) == contents.end()) {
    eng::logWarning("PopMenuToState(", stateName(g), "): that state is not on the stack; ignored");
    return;
  }
  HideMenu(GetMenuForState(navigationStack.top()));
  // The search above guarantees that g is found before the stack runs empty. With A, B, C on the
  // stack and g = A, C is hidden, then B, then A itself, and A is shown afresh below; if g is
  // already the top, the loop is skipped and that menu is just hidden and shown again.
  while (navigationStack.top() != g) {
    navigationStack.pop();
    HideMenu(GetMenuForState(navigationStack.top()));
  }
  InformGameManager(g);
  ShowMenu(GetMenuForState(g));
}

// Forgets both the live stack and the one saved for this scene, so a later start has nothing to
// restore. Menus that are showing stay as they are.
void MenuManager::PurgeNavigationStack() {
  GameManager* gm = GameManager::Instance();
  const std::string& scene = eng::Engine::get().sceneName();
  bool had = gm && gm->navigationManager.navigationStacks.count(scene);
  navigationStack = {};
  if (had) gm->navigationManager.navigationStacks.erase(scene);
}

GameState MenuManager::NavigationStackPeek() const {
  if (navigationStack.empty()) {
    eng::logWarning("NavigationStackPeek on an empty stack; answering MainMenu");
    return GameState::MainMenu;
  }
  return navigationStack.top();
}

std::vector<GameState> MenuManager::stackContents() const {
  std::vector<GameState> out;
  // A std::stack can be read only from its top, so a copy is emptied and the result reversed:
  // popping gives C, B, A and the caller gets A, B, C.
  auto copy = navigationStack;
  while (!copy.empty()) {
    out.push_back(copy.top());
    copy.pop();
  }
  std::reverse(out.begin(), out.end());
  return out;
}

std::vector<GameState> MenuManager::shownMenus() const {
  std::vector<GameState> out;
  for (auto& [s, m] : menuTable) {
    // In Templates mode the table holds the patterns, so the live copy is what tells whether a
    // state is showing.
    BaseMenu* shown = mode == Mode::Templates ? createdMenu(s) : m.get();
    if (shown && shown->object().activeInHierarchy()) out.push_back(s);
  }
  return out;
}

void MenuManager::describe(eng::TypeBuilder<MenuManager>& t) {
  t.field("menus", &MenuManager::menus).field("mode", &MenuManager::mode);
}

}  // namespace game
