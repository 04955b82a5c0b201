// The runner's own commands: time, the dump, the settings store, the clock, keys, pointer.
#include "app/common/script_commands.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/common/dump.h"
#include "app/common/script.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"

namespace app {

ScriptLine ScriptLine::parse(const std::string& raw) {
  ScriptLine l;
  // Without a '#', find gives npos and substr keeps the whole line. A '#' starts the comment
  // wherever it stands, even inside a value.
  l.text = raw.substr(0, raw.find('#'));
  std::istringstream in(l.text);
  std::string w;
  while (in >> w) l.words.push_back(w);
  return l;
}

// Walks the text and not the words, so spaces inside the remainder survive. For "pref set name
// string a  b", rest(4) skips four words and returns "a  b" with both spaces. If there are no more
// than n words the result is empty.
std::string ScriptLine::rest(size_t n) const {
  // The cast is needed because isspace is undefined for negative char values, which bytes outside
  // ASCII can have.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t i = 0;
  for (size_t k = 0; k < n; ++k) {
    while (i < text.size() && space(text[i])) ++i;
    while (i < text.size() && !space(text[i])) ++i;
  }
  while (i < text.size() && space(text[i])) ++i;
  size_t e = text.size();
  while (e > i && space(text[e - 1])) --e;
  return text.substr(i, e - i);
}

void CommandTable::add(std::string name, ScriptCommand fn) {
  if (commands_.count(name)) {
    eng::logError("script command \"", name, "\" is added twice; the first one stays");
    return;
  }
  commands_.emplace(std::move(name), std::move(fn));
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer leads into the map and stays good while commands are added, as map nodes do not move.
const ScriptCommand* CommandTable::find(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

// The names come out in sorted order, not in the order they were added.
std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  for (auto& [name, fn] : commands_) out.push_back(name);
  return out;
}

namespace {

bool waitCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2) return r.fail("usage: wait SECONDS");
  auto s = eng::parseDouble(l.words[1]);
  // The upper limit keeps the frame count within an int: 1e6 seconds at the highest rate of 1000
  // frames a second is 1e9.
  if (!s || *s < 0 || *s > 1e6) return r.fail("wait needs seconds >= 0, got \"" + l.words[1] + "\"");
  // Rounds to the nearest whole frame: 0.5 at 60 fps runs 30 frames, while 0.001 gives 0.06 and
  // runs none.
  r.frames(static_cast<int>(std::llround(*s * r.options().fps)));
  return true;
}

bool framesCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2) return r.fail("usage: frames N");
  auto n = eng::parseInt(l.words[1]);
  // The limit is checked on the parsed value before it is narrowed to int below.
  if (!n || *n < 0 || *n > 100000000) return r.fail("frames needs a whole number >= 0, got \"" + l.words[1] + "\"");
  r.frames(static_cast<int>(*n));
  return true;
}

bool dumpCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 1) return r.fail("dump takes no arguments");
  r.emit(buildDump(r.engine()));
  return true;
}

bool quitCommand(ScriptRunner& r, const ScriptLine&) {
  // Only sets a flag. This line still succeeds, and the runner stops before reading the next one.
  r.requestQuit();
  return true;
}

bool prefGet(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() < 3) return r.fail("usage: pref get KEY");
  // The key is the whole rest of the line, so it may hold spaces.
  std::string key = l.rest(2);
  auto v = r.engine().store().get(key);
  nlohmann::json j = {{"pref", key}};
  if (!v) {
    // A key that is not stored gives a null value and no "type", and is not an error.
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
  r.emit(j);
  return true;
}

// Relies on prefCommand having checked for at least five words, since it reads words[2] and
// words[3] unchecked. The key is a single word here, and only the value may hold spaces.
bool prefSet(ScriptRunner& r, const ScriptLine& l) {
  auto& store = r.engine().store();
  const std::string& key = l.words[2];
  const std::string& type = l.words[3];
  std::string value = l.rest(4);
  if (type == "int") {
    auto v = eng::parseInt(value);
    // The range is checked before the cast, so 2147483648 is refused and not wrapped round.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return r.fail("pref set: \"" + value + "\" is not a 32-bit int");
    store.setInt(key, static_cast<int32_t>(*v));
  } else if (type == "float") {
    auto v = eng::parseDouble(value);
    if (!v) return r.fail("pref set: \"" + value + "\" is not a number");
    store.setFloat(key, static_cast<float>(*v));
  } else if (type == "string") {
    store.setString(key, value);
  } else {
    return r.fail("pref set: the type must be int, float or string, got \"" + type + "\"");
  }
  return true;
}

bool prefCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() >= 2 && l.words[1] == "get") return prefGet(r, l);
  // Five words are the least that include a value, so a set with an empty value ends in the usage
  // message.
  if (l.words.size() >= 5 && l.words[1] == "set") return prefSet(r, l);
  return r.fail("usage: pref set KEY int|float|string VALUE, or pref get KEY");
}

bool clockCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2) return r.fail("usage: clock 2026-12-22T14:25:40");
  auto t = eng::DateTime::parseIso(l.words[1]);
  if (!t) return r.fail("clock: not a date and time: \"" + l.words[1] + "\"");
  r.engine().clock().set(*t, r.engine().time().realTime);
  return true;
}

// Puts the press and the release in together without running a frame, so a later wait or frames
// command is what lets the game see them.
bool keyCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2) return r.fail("usage: key escape|left|right|up|down|space|...");
  eng::Key k;
  if (!eng::keyFromName(l.words[1], k)) return r.fail("unknown key \"" + l.words[1] + "\"");
  auto& input = r.engine().input();
  input.keyDown(k);
  input.keyUp(k);
  return true;
}

bool pointerCommand(ScriptRunner& r, const ScriptLine& l) {
  const auto& w = l.words;
  // Once this has passed, exactly one of the three tests at the end matches.
  if (w.size() != 4 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
    return r.fail("usage: pointer down|move|up X Y");
  // Both numbers may be fractions or negative; they are not checked against the screen size.
  auto x = eng::parseDouble(w[2]), y = eng::parseDouble(w[3]);
  if (!x || !y) return r.fail("pointer: X and Y must be numbers");
  eng::Vec2 p{static_cast<float>(*x), static_cast<float>(*y)};
  auto& input = r.engine().input();
  if (w[1] == "down") input.pointerDown(p);
  if (w[1] == "move") input.pointerMove(p);
  if (w[1] == "up") input.pointerUp(p);
  return true;
}

}  // namespace

// These go in first when a runner is made, so a later set cannot replace one of these names.
void addFoundationCommands(CommandTable& t) {
  t.add("wait", waitCommand);
  t.add("frames", framesCommand);
  t.add("dump", dumpCommand);
  t.add("quit", quitCommand);
  t.add("pref", prefCommand);
  t.add("clock", clockCommand);
  t.add("key", keyCommand);
  t.add("pointer", pointerCommand);
}

}  // namespace app
