// The script language of the headless runner (and of the window with --script): one
// command a line, '#' starts a comment. Output is JSON lines, each flushed at once, so
// another program can drive the game line by line through a pipe.
//
// Each runner owns its table of commands (app/common/script_commands.h): the foundation's
// and the game's are added when it is made, the window adds its own.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "app/common/options.h"
#include "app/common/script_commands.h"
#include "engine/core/math.h"

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// What the script drives: the headless loop or the window.
class Host {
 public:
  virtual ~Host() = default;
  // Runs one frame of 1/fps seconds.
  virtual void runFrame() = 0;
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

  CommandTable& commands() { return commands_; }

  // Called before the first frame runs (the first scene load happens there). False: the
  // game cannot start, and the run ends with exit code 1.
  std::function<bool()> onFirstFrame;

  // ---- for commands ----
  // Stops the run at this line with the message; returns false for `return r.fail(...)`.
  bool fail(const std::string& message);
  // Runs the first frame's set-up once (the first scene load) if no frame ran yet; false
  // when the game could not start (no frame runs then).
  bool ensureStarted();
  void frames(int n);
  // Feeds each step's input just before its frame (0 = the first), then runs the frames.
  void gesture(const std::vector<std::pair<int, std::function<void()>>>& steps, int totalFrames);
  void emit(const nlohmann::json& j);
  // A line that a real player's action could not make: reported, and the run goes on.
  void emitError(const std::string& message);
  void requestQuit() { quit_ = true; }
  eng::Engine& engine() { return engine_; }
  const Options& options() const { return options_; }
  eng::Vec2 screenCentre() const;

 private:
  eng::Engine& engine_;
  Host& host_;
  Options options_;
  std::ostream& out_;
  CommandTable commands_;
  bool started_ = false;
  bool quit_ = false;
  bool startFailed_ = false;
  int line_ = 0;
  std::string error_;
};

}  // namespace app
