// Command-line options shared by lanerush and lanerush-sim.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/clock.h"

namespace app {

struct Options {
  std::string dataDir;   // per-user folder for progress and logs
  std::string dataRoot;  // the game's data files (scenes, templates, settings)
  uint64_t seed = 1;
  bool seedGiven = false;
  std::optional<eng::DateTime> clock;
  int fps = 60;
  int screenWidth = 540;
  int screenHeight = 960;
  std::string scene;  // "" opens the start-up scene, or the game scene with --quick-start
  std::string scriptPath;  // "" or "-" reads standard input (the runner); the window runs none
  bool scriptGiven = false;
  bool quickStart = false;
  // --render-scale: the 3D pass's resolution, fixed (0.6 to 1) or "auto"; unset: the
  // settings file decides.
  bool renderScaleGiven = false;
  std::optional<float> renderScale;  // none: automatic
};

inline constexpr const char* kStartupScene = "Start Up";
inline constexpr const char* kGameScene = "Game Play";
// The scene the game opens on: the one asked for, else the game scene for a quick start
// (a run needs it), else the start-up scene with its consent and loading.
std::string firstScene(const Options& o);

// Parses argv; on --help or an error prints and returns the exit code to use.
std::optional<int> parseOptions(int argc, char** argv, Options& out, const char* programName, bool window);

// $XDG_DATA_HOME/LaneRushTeam/LaneRush (or ~/.local/share/...), the per-user save folder.
std::string defaultDataDir();
std::string defaultDataRoot();

}  // namespace app
