/*
 * Gives tests an engine inside the process, stepped by hand at a fixed frame time, and a way to
 * run the headless binary on a whole script. Both work in temporary folders that vanish with their
 * owner. TestEngine registers the types before building its first engine, and restart replaces the
 * engine while the folder and options stay, so stored data can be checked across runs.
 */
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/common/headless.h"
#include "engine/core/log.h"
#include "engine/runtime/engine_types.h"
#include "game/game_types.h"

namespace testing_support {

TempDir::TempDir() {
  static std::mt19937_64 gen(std::random_device{}());
  std::filesystem::path base = ::testing::TempDir();
  for (;;) {
    auto p = base / ("lanerush-" + std::to_string(gen()));
    // create_directories returns false for a folder that already exists, so a taken name leads to
    // another draw; a real failure throws.
    if (std::filesystem::create_directories(p)) {
      path_ = p.string();
      break;
    }
  }
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string fixturesRoot() { return LR_TEST_FIXTURES; }
std::string gameDataRoot() { return LR_DATA_DIR; }

TestEngine::TestEngine(TestEngineOptions o) : options_(std::move(o)) {
  eng::registerEngineTypes();
  game::registerGameTypes();
  eng::Log::setEcho(false);
  eng::Log::clear();
  restart();
}

// The engine ends while its folder still exists; dir_ is removed only after this body.
TestEngine::~TestEngine() { engine_.reset(); }

void TestEngine::restart() {
  // The old engine must be gone first: assigning alone would build the new one on the same folder
  // while the old still lived.
  engine_.reset();
  eng::EngineOptions eo;
  eo.dataRoot = options_.dataRoot;
  eo.dataDir = options_.persistentStore ? dir_.path() : "";
  eo.seed = options_.seed;
  engine_ = std::make_unique<eng::Engine>(eo);
}

void TestEngine::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine_->step(dt);
}

// Rounding guards against a quotient just below a whole number: 1.05 s at 1/60 s gives 63 frames,
// where truncation could give 62.
void TestEngine::seconds(double s, double dt) { frames(static_cast<int>(std::llround(s / dt)), dt); }

SimResult runSim(const std::string& script, const std::vector<std::string>& args) {
  TempDir tmp;
  std::string scriptPath = tmp.path() + "/script.txt";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // runner starts.
  std::ofstream(scriptPath) << script;
  // The shell splits this line, so paths and arguments are in single quotes and must contain none
  // themselves.
  std::string cmd = std::string("'") + LR_SIM_BINARY + "' --script '" + scriptPath + "'";
  for (auto& a : args) cmd += " '" + a + "'";
  // Runs never share the player's folder (nor each other's) unless a test names one.
  if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) cmd += " --data-dir '" + tmp.path() + "/data'";
  // popen captures stdout alone; stderr goes to a file that is read before the temporary folder
  // disappears.
  cmd += " 2>'" + tmp.path() + "/stderr.txt'";
  SimResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // Output is drained before this wait, since a runner blocked on a full pipe would never exit.
  // Ending by a signal leaves -1.
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) r.lines.push_back(line);
  std::ifstream err(tmp.path() + "/stderr.txt");
  std::stringstream es;
  es << err.rdbuf();
  r.stderrText = es.str();
  return r;
}

}  // namespace testing_support
