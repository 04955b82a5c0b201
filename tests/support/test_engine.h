// An engine for one test: its own temporary data folder, fixtures or the game's data.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime/engine.h"

namespace testing_support {

// A fresh, empty folder under the test temp dir, removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string fixturesRoot();  // tests/fixtures
std::string gameDataRoot();  // data/

struct TestEngineOptions {
  std::string dataRoot = fixturesRoot();
  uint64_t seed = 1;
  bool persistentStore = true;  // false keeps the store in memory
};

// Owns a temp folder and an engine on it; engine types and game types are registered.
class TestEngine {
 public:
  explicit TestEngine(TestEngineOptions o = {});
  ~TestEngine();
  eng::Engine& operator*() { return *engine_; }
  eng::Engine* operator->() { return engine_.get(); }
  eng::Engine& get() { return *engine_; }
  const std::string& dataDir() const { return dir_.path(); }
  // Runs frames of 1/60 s.
  void frames(int n, double dt = 1.0 / 60.0);
  void seconds(double s, double dt = 1.0 / 60.0);
  // Ends the engine (as the process would) and starts a new one on the same folder.
  void restart();

 private:
  TestEngineOptions options_;
  TempDir dir_;
  std::unique_ptr<eng::Engine> engine_;
};

// Runs the headless runner on a script; returns its exit code and stdout lines.
struct SimResult {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string stderrText;
};
SimResult runSim(const std::string& script, const std::vector<std::string>& args);

}  // namespace testing_support
