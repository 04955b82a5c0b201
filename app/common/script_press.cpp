// Clicks on buttons from a script: only a click a real player could make goes through.
#include "app/common/script.h"
#include "app/common/script_commands.h"
#include "engine/core/registry.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace app {
namespace {

// Why a click on this shown button would not reach it ("is covered by PATH"), or "".
std::string coverNote(eng::Engine& e, const eng::Button& b) {
  auto& in = e.input();
  // The click is judged at the button's centre alone: a button with an edge in view but its centre
  // outside the window counts as out of reach.
  if (!e.ui().centreOnScreen(b, in.screenWidth(), in.screenHeight())) return "has its centre outside the window";
  const eng::Object* cover = e.ui().coverOf(b, in.screenWidth(), in.screenHeight());
  if (!cover) return "";
  // Null above means the way is clear. Getting the button's own object back is a different answer,
  // worded separately because "is covered by" with its own path would mislead.
  if (cover == &b.object()) return "cannot be reached at its centre (nothing there takes a click)";
  return "is covered by " + cover->path();
}

// The rest of the line is taken as the path, so it may contain spaces. The checks run from missing
// to hidden, not interactable and covered, and the first that applies gives the message. A refused
// click still returns true; only a line without a path goes through fail.
bool pressPathCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() < 2) return r.fail("usage: press-path PATH");
  r.ensureStarted();
  std::string path = l.rest(1);
  eng::Object* o = r.engine().find(path);
  // A path that leads nowhere and an object without a Button both end as null, so they share one
  // message.
  auto* b = o ? o->getComponent<eng::Button>() : nullptr;
  if (!b) {
    r.emitError("press-path " + path + ": no button at that path");
  } else if (!o->activeInHierarchy()) {
    r.emitError("press-path " + path + ": the button is hidden; a click would do nothing");
  } else if (!b->interactable) {
    r.emitError("press-path " + path + ": the button is not interactable; a click would do nothing");
  } else if (std::string cover = coverNote(r.engine(), *b); !cover.empty()) {
    r.emitError("press-path " + path + ": the button " + cover + "; a click would do nothing");
  } else {
    b->click();
  }
  return true;
}

// Sorts every button bound to the handler into shown, covered or hidden, and clicks only when
// exactly one is shown. Covered and hidden matches never block that click; they only decide which
// message is printed when none is shown.
bool pressCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() < 2) return r.fail("usage: press HANDLER or press HANDLER(ARG)");
  r.ensureStarted();
  std::string binding = l.rest(1);
  std::string handler = binding;
  eng::MethodArg arg;
  bool hasArg = false;
  if (auto open = binding.find('('); open != std::string::npos) {
    if (binding.back() != ')') return r.fail("press: expected HANDLER(ARG), got \"" + binding + "\"");
    handler = binding.substr(0, open);
    // For "buy(12)" the size is 7 and open is 3, so two characters from index 4 give "12". The
    // check for a closing bracket keeps the length from wrapping below zero; "buy()" gives an
    // empty argument.
    std::string a = binding.substr(open + 1, binding.size() - open - 2);
    if (auto v = eng::parseInt(a))
      arg = eng::MethodArg::ofInt(*v);
    else
      arg = eng::MethodArg::ofString(a);
    hasArg = true;
  }
  std::vector<eng::Button*> shown, hidden;
  std::vector<std::pair<eng::Button*, std::string>> covered;  // with what covers it
  for (auto* b : r.engine().findObjectsOfType<eng::Button>(true)) {
    // Null says that the script gave no brackets at all, which differs from the empty argument of
    // HANDLER().
    if (!b->bindsHandler(handler, hasArg ? &arg : nullptr)) continue;
    if (!b->object().activeInHierarchy() || !b->interactable) {
      hidden.push_back(b);
    } else if (std::string note = coverNote(r.engine(), *b); !note.empty()) {
      covered.emplace_back(b, std::move(note));
    } else {
      shown.push_back(b);
    }
  }
  if (shown.size() == 1) {
    shown[0]->click();
  } else if (shown.empty() && !covered.empty()) {
    // Covered matches are reported before hidden ones, and only the first is named, even if
    // several match.
    r.emitError("press " + binding + ": the button " + covered[0].first->object().path() + " " + covered[0].second +
                "; a click would do nothing");
  } else if (shown.size() > 1) {
    std::string paths;
    for (auto* b : shown) {
      paths += ' ';
      paths += b->object().path();
    }
    r.emitError("press " + binding + ": " + std::to_string(shown.size()) + " shown buttons match:" + paths +
                "; use press-path");
  } else if (!hidden.empty()) {
    r.emitError("press " + binding + ": the button " + hidden[0]->object().path() +
                (hidden[0]->object().activeInHierarchy() ? " is not interactable" : " is hidden") +
                "; a click would do nothing");
  } else {
    r.emitError("press " + binding + ": no button is bound to that handler");
  }
  return true;
}

}  // namespace

void addPressCommands(CommandTable& t) {
  t.add("press", pressCommand);
  t.add("press-path", pressPathCommand);
}

}  // namespace app
