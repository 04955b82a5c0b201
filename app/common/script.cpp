/*
 * Runs a script line by line against a host that supplies the frames. Each line is split, its
 * first word is looked up in the runner's own table, and the command acts back through frames,
 * gesture, emit and fail. The first scene loads only when something first needs a frame, or at the
 * end of the script if nothing did.
 */
#include "app/common/script.h"

#include <iostream>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"

namespace app {

ScriptRunner::ScriptRunner(eng::Engine& engine, Host& host, const Options& options, std::ostream& out)
    : engine_(engine), host_(host), options_(options), out_(out) {
  // The order matters if two sets share a name, because the table keeps the first.
  addFoundationCommands(commands_);
  addPressCommands(commands_);
  addGestureCommands(commands_);
  addGameCommands(commands_);
}

void ScriptRunner::emit(const nlohmann::json& j) {
  // An indent of -1 keeps the JSON on one line, and bytes that are not valid UTF-8 are replaced
  // instead of throwing.
  out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
}

void ScriptRunner::emitError(const std::string& message) { emit({{"error", message}, {"line", line_}}); }

bool ScriptRunner::fail(const std::string& message) {
  error_ = "script line " + std::to_string(line_) + ": " + message;
  return false;
}

bool ScriptRunner::ensureStarted() {
  if (!started_) {
    // Set before the callback runs, so a failed start is not tried again; later calls just return
    // false.
    started_ = true;
    if (onFirstFrame && !onFirstFrame()) {
      startFailed_ = true;
      quit_ = true;
    }
  }
  return !startFailed_;
}

void ScriptRunner::frames(int n) {
  if (!ensureStarted()) return;
  for (int i = 0; i < n && !host_.closed() && !engine_.quitRequested(); ++i) host_.runFrame();
}

// Steps must be sorted by frame: the loop waits on the next one and compares for equality, so one
// that comes too late in the list would hold back all after it. Steps at totalFrames or beyond are
// not run.
void ScriptRunner::gesture(const std::vector<std::pair<int, std::function<void()>>>& steps, int totalFrames) {
  if (!ensureStarted()) return;
  size_t next = 0;
  for (int f = 0; f < totalFrames && !host_.closed() && !engine_.quitRequested(); ++f) {
    while (next < steps.size() && steps[next].first == f) steps[next++].second();
    host_.runFrame();
  }
}

eng::Vec2 ScriptRunner::screenCentre() const {
  auto& in = engine_.input();
  return {static_cast<float>(in.screenWidth()) * 0.5f, static_cast<float>(in.screenHeight()) * 0.5f};
}

bool ScriptRunner::runLine(const std::string& raw, int lineNo) {
  line_ = lineNo;
  ScriptLine line = ScriptLine::parse(raw);
  // A blank line or one with only a comment is a success, though it still counts in the line
  // number.
  if (line.words.empty()) return true;
  const ScriptCommand* command = commands_.find(line.words[0]);
  if (!command) return fail("unknown command \"" + line.words[0] + "\"");
  try {
    return (*command)(*this, line);
  } catch (const std::exception& e) {
    // An exception from a command ends the script as a bad line does, instead of ending the
    // process.
    return fail(line.words[0] + " failed: " + e.what());
  }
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
  // A script that ran no frames still loads the scene here, so a scene that cannot start gives
  // exit code 1 even then.
  if (!ensureStarted()) {
    std::cerr << "the game cannot start; see the log lines above\n";
    emit({{"error", "the game cannot start"}, {"fatal", true}});
    return 1;
  }
  return 0;
}

}  // namespace app
