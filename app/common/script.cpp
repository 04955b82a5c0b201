#include "app/common/script.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "app/common/dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace app {
namespace {
std::vector<ScriptRunner::CommandHandler>& extraCommands() {
  static std::vector<ScriptRunner::CommandHandler> c;
  return c;
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

// Everything after the first n words, as written (keys and values may hold spaces).
std::string restAfter(const std::string& line, int n) {
  size_t i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  size_t e = line.size();
  while (e > i && std::isspace(static_cast<unsigned char>(line[e - 1]))) --e;
  return line.substr(i, e - i);
}
}  // namespace

void ScriptRunner::addCommand(CommandHandler h) { extraCommands().push_back(std::move(h)); }

ScriptRunner::ScriptRunner(eng::Engine& engine, Host& host, const Options& options, std::ostream& out)
    : engine_(engine), host_(host), options_(options), out_(out) {}

void ScriptRunner::emit(const nlohmann::json& j) {
  out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
}

void ScriptRunner::emitError(const std::string& message) {
  emit({{"error", message}, {"line", line_}});
}

bool ScriptRunner::fail(const std::string& message) {
  error_ = "script line " + std::to_string(line_) + ": " + message;
  return false;
}

void ScriptRunner::ensureStarted() {
  if (started_) return;
  started_ = true;
  if (onFirstFrame) onFirstFrame();
}

void ScriptRunner::frames(int n) {
  ensureStarted();
  for (int i = 0; i < n && !host_.closed() && !engine_.quitRequested(); ++i) host_.runFrame();
}

eng::Vec2 ScriptRunner::centre() const {
  auto& in = engine_.input();
  return {static_cast<float>(in.screenWidth()) * 0.5f, static_cast<float>(in.screenHeight()) * 0.5f};
}

std::string ScriptRunner::coverNote(const eng::Button& b) const {
  auto& in = engine_.input();
  if (!engine_.ui().centreOnScreen(b, in.screenWidth(), in.screenHeight())) return "has its centre outside the window";
  const eng::Object* cover = engine_.ui().coverOf(b, in.screenWidth(), in.screenHeight());
  if (!cover) return "";
  if (cover == &b.object()) return "cannot be reached at its centre (nothing there takes a click)";
  return "is covered by " + cover->path();
}

// Feeds each step's input just before its frame, then runs the frames of the gesture.
void ScriptRunner::gesture(const std::vector<std::pair<int, std::function<void()>>>& steps, int totalFrames) {
  ensureStarted();
  size_t next = 0;
  for (int f = 0; f < totalFrames && !host_.closed() && !engine_.quitRequested(); ++f) {
    while (next < steps.size() && steps[next].first == f) steps[next++].second();
    host_.runFrame();
  }
}

bool ScriptRunner::runLine(const std::string& raw, int lineNo) {
  line_ = lineNo;
  std::string line = raw;
  if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
  auto w = splitWords(line);
  if (w.empty()) return true;
  const std::string& cmd = w[0];
  auto& input = engine_.input();
  const double fps = options_.fps;

  if (cmd == "wait") {
    if (w.size() != 2) return fail("usage: wait SECONDS");
    auto s = eng::parseDouble(w[1]);
    if (!s || *s < 0 || *s > 1e6) return fail("wait needs seconds >= 0, got \"" + w[1] + "\"");
    frames(static_cast<int>(std::llround(*s * fps)));
    return true;
  }
  if (cmd == "frames") {
    if (w.size() != 2) return fail("usage: frames N");
    auto n = eng::parseInt(w[1]);
    if (!n || *n < 0 || *n > 100000000) return fail("frames needs a whole number >= 0, got \"" + w[1] + "\"");
    frames(static_cast<int>(*n));
    return true;
  }
  if (cmd == "dump") {
    if (w.size() != 1) return fail("dump takes no arguments");
    emit(buildDump(engine_));
    return true;
  }
  if (cmd == "quit") {
    quit_ = true;
    return true;
  }
  if (cmd == "pref") {
    auto& store = engine_.store();
    if (w.size() >= 2 && w[1] == "get") {
      if (w.size() < 3) return fail("usage: pref get KEY");
      std::string key = restAfter(line, 2);
      auto v = store.get(key);
      nlohmann::json j = {{"pref", key}};
      if (!v) {
        j["value"] = nullptr;
      } else if (v->type == eng::PrefType::Int) {
        j["type"] = "int";
        j["value"] = v->i;
      } else if (v->type == eng::PrefType::Float) {
        j["type"] = "float";
        j["value"] = v->f;
      } else {
        j["type"] = "string";
        j["value"] = v->s;
      }
      emit(j);
      return true;
    }
    if (w.size() >= 5 && w[1] == "set") {
      const std::string& key = w[2];
      const std::string& type = w[3];
      std::string value = restAfter(line, 4);
      if (type == "int") {
        auto v = eng::parseInt(value);
        if (!v || *v < INT32_MIN || *v > INT32_MAX) return fail("pref set: \"" + value + "\" is not a 32-bit int");
        store.setInt(key, static_cast<int32_t>(*v));
      } else if (type == "float") {
        auto v = eng::parseDouble(value);
        if (!v) return fail("pref set: \"" + value + "\" is not a number");
        store.setFloat(key, static_cast<float>(*v));
      } else if (type == "string") {
        store.setString(key, value);
      } else {
        return fail("pref set: the type must be int, float or string, got \"" + type + "\"");
      }
      return true;
    }
    return fail("usage: pref set KEY int|float|string VALUE, or pref get KEY");
  }
  if (cmd == "clock") {
    if (w.size() != 2) return fail("usage: clock 2026-12-22T14:25:40");
    auto t = eng::DateTime::parseIso(w[1]);
    if (!t) return fail("clock: not a date and time: \"" + w[1] + "\"");
    engine_.clock().set(*t, engine_.time().realTime);
    return true;
  }
  if (cmd == "key") {
    if (w.size() != 2) return fail("usage: key escape|left|right|up|down|space|...");
    eng::Key k;
    if (!eng::keyFromName(w[1], k)) return fail("unknown key \"" + w[1] + "\"");
    input.keyDown(k);
    input.keyUp(k);
    return true;
  }
  if (cmd == "pointer") {
    if (w.size() != 4 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
      return fail("usage: pointer down|move|up X Y");
    auto x = eng::parseDouble(w[2]), y = eng::parseDouble(w[3]);
    if (!x || !y) return fail("pointer: X and Y must be numbers");
    eng::Vec2 p{static_cast<float>(*x), static_cast<float>(*y)};
    if (w[1] == "down") input.pointerDown(p);
    if (w[1] == "move") input.pointerMove(p);
    if (w[1] == "up") input.pointerUp(p);
    return true;
  }
  if (cmd == "press" || cmd == "press-path") {
    if (w.size() < 2) return fail(cmd == "press" ? "usage: press HANDLER or press HANDLER(ARG)" : "usage: press-path PATH");
    ensureStarted();
    if (cmd == "press-path") {
      std::string path = restAfter(line, 1);
      eng::Object* o = engine_.find(path);
      auto* b = o ? o->getComponent<eng::Button>() : nullptr;
      if (!b) {
        emitError("press-path " + path + ": no button at that path");
      } else if (!o->activeInHierarchy()) {
        emitError("press-path " + path + ": the button is hidden; a click would do nothing");
      } else if (!b->interactable) {
        emitError("press-path " + path + ": the button is not interactable; a click would do nothing");
      } else if (std::string cover = coverNote(*b); !cover.empty()) {
        emitError("press-path " + path + ": the button " + cover + "; a click would do nothing");
      } else {
        b->click();
      }
      return true;
    }
    std::string binding = restAfter(line, 1);
    std::string handler = binding;
    eng::MethodArg arg;
    bool hasArg = false;
    if (auto open = binding.find('('); open != std::string::npos) {
      if (binding.back() != ')') return fail("press: expected HANDLER(ARG), got \"" + binding + "\"");
      handler = binding.substr(0, open);
      std::string a = binding.substr(open + 1, binding.size() - open - 2);
      if (auto v = eng::parseInt(a)) arg = eng::MethodArg::ofInt(*v);
      else arg = eng::MethodArg::ofString(a);
      hasArg = true;
    }
    std::vector<eng::Button*> shown, hidden;
    std::vector<std::pair<eng::Button*, std::string>> covered;  // with what covers it
    for (auto* b : engine_.findObjectsOfType<eng::Button>(true)) {
      if (!b->bindsHandler(handler, hasArg ? &arg : nullptr)) continue;
      if (!b->object().activeInHierarchy() || !b->interactable) {
        hidden.push_back(b);
      } else if (std::string note = coverNote(*b); !note.empty()) {
        covered.emplace_back(b, std::move(note));
      } else {
        shown.push_back(b);
      }
    }
    if (shown.size() == 1) {
      shown[0]->click();
    } else if (shown.empty() && !covered.empty()) {
      emitError("press " + binding + ": the button " + covered[0].first->object().path() + " " + covered[0].second +
                "; a click would do nothing");
    } else if (shown.size() > 1) {
      std::string paths;
      for (auto* b : shown) paths += " " + b->object().path();
      emitError("press " + binding + ": " + std::to_string(shown.size()) + " shown buttons match:" + paths +
                "; use press-path");
    } else if (!hidden.empty()) {
      emitError("press " + binding + ": the button " + hidden[0]->object().path() +
                (hidden[0]->object().activeInHierarchy() ? " is not interactable" : " is hidden") +
                "; a click would do nothing");
    } else {
      emitError("press " + binding + ": no button is bound to that handler");
    }
    return true;
  }
  if (cmd == "swipe") {
    if (w.size() != 2) return fail("usage: swipe up|down|left|right");
    eng::Vec2 d;
    if (w[1] == "up") d = {0, 200};
    else if (w[1] == "down") d = {0, -200};
    else if (w[1] == "left") d = {-200, 0};
    else if (w[1] == "right") d = {200, 0};
    else return fail("swipe: the direction must be up, down, left or right");
    eng::Vec2 c = centre();
    int moveFrames = std::max(1, static_cast<int>(std::lround(0.1 * fps)));
    std::vector<std::pair<int, std::function<void()>>> steps;
    steps.push_back({0, [&input, c] {
                       input.touchDown(0, c);
                       input.pointerDown(c);
                     }});
    for (int i = 1; i <= moveFrames; ++i) {
      eng::Vec2 p = c + d * (static_cast<float>(i) / static_cast<float>(moveFrames));
      steps.push_back({i, [&input, p] {
                         input.touchMove(0, p);
                         input.pointerMove(p);
                       }});
    }
    eng::Vec2 end = c + d;
    steps.push_back({moveFrames + 1, [&input, end] {
                       input.touchUp(0, end);
                       input.pointerUp(end);
                     }});
    gesture(steps, moveFrames + 2);
    return true;
  }
  if (cmd == "tap" || cmd == "doubletap") {
    if (w.size() != 1) return fail(cmd + " takes no arguments");
    eng::Vec2 c = centre();
    int hold = std::max(1, static_cast<int>(std::ceil(0.05 * fps)));
    int gap = std::max(hold + 1, static_cast<int>(std::lround(0.1 * fps)));
    std::vector<std::pair<int, std::function<void()>>> steps;
    auto tapAt = [&](int f) {
      steps.push_back({f, [&input, c] {
                         input.touchDown(0, c);
                         input.pointerDown(c);
                       }});
      steps.push_back({f + hold, [&input, c] {
                         input.touchUp(0, c);
                         input.pointerUp(c);
                       }});
    };
    tapAt(0);
    int total = hold + 1;
    if (cmd == "doubletap") {
      tapAt(gap);
      total = gap + hold + 1;
    }
    gesture(steps, total);
    return true;
  }
  for (auto& h : extraCommands()) {
    std::string fatal;
    if (h(w, fatal)) {
      if (!fatal.empty()) return fail(fatal);
      return true;
    }
  }
  return fail("unknown command \"" + cmd + "\"");
}

int ScriptRunner::run(std::istream& in) {
  std::string line;
  int n = 0;
  while (!quit_ && !host_.closed() && !engine_.quitRequested() && std::getline(in, line)) {
    if (!runLine(line, ++n)) {
      std::cerr << error_ << "\n";
      emit({{"error", error_}, {"line", n}, {"fatal", true}});
      return 2;
    }
  }
  ensureStarted();
  return 0;
}

}  // namespace app
