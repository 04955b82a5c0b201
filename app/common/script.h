// The script language of the headless runner (and of the window with --script): one
// command a line, '#' starts a comment. Output is JSON lines, each flushed at once, so
// another program can drive the game line by line through a pipe.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/common/options.h"
#include "engine/core/math.h"

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
class Button;
}

namespace app {

// What the script drives: the headless loop or the window.
class Host {
 public:
  virtual ~Host() = default;
  // Runs one frame of 1/fps seconds.
  virtual void runFrame() = 0;
  virtual bool screenshot(const std::string& file, std::string& error) {
    (void)file;
    error = "screenshot needs the window: run it with lanerush --script";
    return false;
  }
  // True when the user closed the window.
  virtual bool closed() const { return false; }
};

class ScriptRunner {
 public:
  ScriptRunner(eng::Engine& engine, Host& host, const Options& options, std::ostream& out);

  // Runs the script to its end or to `quit`. Returns the process exit code: 0, or 2 for a
  // bad line (reported with its line number on stderr and as a JSON error line).
  int run(std::istream& in);
  // One line; false on a fatal error (error() tells why).
  bool runLine(const std::string& line, int lineNo);
  const std::string& error() const { return error_; }
  bool quitRequested() const { return quit_; }

  // Called before the first frame runs (the first scene load happens there).
  std::function<void()> onFirstFrame;
  // Each game part adds its own commands here: return true when the command was handled,
  // false when it is not yours; set fatal for a bad line.
  using CommandHandler = std::function<bool(const std::vector<std::string>& words, std::string& fatal)>;
  static void addCommand(CommandHandler h);

  void frames(int n);
  void emit(const nlohmann::json& j);
  void emitError(const std::string& message);
  eng::Engine& engine() { return engine_; }
  const Options& options() const { return options_; }

 private:
  bool fail(const std::string& message);
  void ensureStarted();
  void gesture(const std::vector<std::pair<int, std::function<void()>>>& steps, int totalFrames);
  eng::Vec2 centre() const;
  // Why a click on this shown button would not reach it ("is covered by PATH"), or "".
  std::string coverNote(const eng::Button& b) const;

  eng::Engine& engine_;
  Host& host_;
  Options options_;
  std::ostream& out_;
  bool started_ = false;
  bool quit_ = false;
  int line_ = 0;
  std::string error_;
};

}  // namespace app
