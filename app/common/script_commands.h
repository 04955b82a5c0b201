// Script commands: one function per command, kept in a table that each runner owns.
//
//   bool waitCommand(ScriptRunner& r, const ScriptLine& line);   // false: r.fail(...)
//   table.add("wait", waitCommand);
//
// A command reads its words, acts, and prints through the runner (emit); a bad line is
// `return r.fail("usage: ...")`, which stops the run with the line's number.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ScriptRunner;

struct ScriptLine {
  std::vector<std::string> words;  // words[0] is the command
  std::string text;                // the line without its comment
  // Everything after the first n words, as written (keys and values may hold spaces).
  std::string rest(size_t n) const;
  static ScriptLine parse(const std::string& raw);
};

using ScriptCommand = std::function<bool(ScriptRunner&, const ScriptLine&)>;

class CommandTable {
 public:
  // A name given twice is a mistake in the program: the first stays and the second is logged.
  void add(std::string name, ScriptCommand fn);
  const ScriptCommand* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ScriptCommand, std::less<>> commands_;
};

// wait, frames, dump, quit, pref, clock, key, pointer (script_commands.cpp), press and
// press-path (script_press.cpp), swipe, tap, doubletap (script_gestures.cpp).
void addFoundationCommands(CommandTable& t);
void addPressCommands(CommandTable& t);
void addGestureCommands(CommandTable& t);
// The game's own commands, added to every runner (app/common/game_runner.cpp).
void addGameCommands(CommandTable& t);

}  // namespace app
