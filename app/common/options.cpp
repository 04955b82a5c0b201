/*
 * Turns the command line and a few environment variables into an Options value. Defaults go in
 * first, the parser overwrites those that were given, and the clock, screen size and render scale
 * are then checked by hand from their text. An empty result means carry on; a number is the exit
 * code to leave with.
 */
#include "app/common/options.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

namespace app {

std::string defaultDataDir() {
  // A variable that is set but empty counts as unset, here and in the checks below. With only HOME
  // set, to /home/sam, the result is /home/sam/.local/share/LaneRushTeam/LaneRush.
  if (const char* env = std::getenv("LANERUSH_DATA_DIR"); env && *env) return env;
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.local/share";
  else
    base = ".";
  return base + "/LaneRushTeam/LaneRush";
}

std::string defaultDataRoot() {
  if (const char* env = std::getenv("LANERUSH_DATA_ROOT"); env && *env) return env;
#ifdef LR_DATA_DIR
  // The folder built into the program is used only if it exists on this machine; otherwise the
  // relative "data" is resolved against the working directory.
  if (std::filesystem::exists(LR_DATA_DIR)) return LR_DATA_DIR;
#endif
  return "data";
}

std::string firstScene(const Options& o) {
  // A scene asked for by name wins even with --quick-start.
  if (!o.scene.empty()) return o.scene;
  return o.quickStart ? kGameScene : kStartupScene;
}

std::optional<int> parseOptions(int argc, char** argv, Options& o, const char* programName, bool window) {
  CLI::App cli{window ? "Lane Rush: the game in a window" : "Lane Rush headless runner: runs the game from a script and prints JSON lines",
               programName};
  // These three are taken as plain text and parsed after the command line, so an empty string
  // means the option was not used.
  std::string clockText, screenText, scaleText;
  // Must come before the parse, which leaves the field alone when its option is absent.
  o.dataDir = defaultDataDir();
  o.dataRoot = defaultDataRoot();
  cli.add_option("--data-dir", o.dataDir, "Folder for saved progress and logs (also LANERUSH_DATA_DIR)");
  cli.add_option("--data-root", o.dataRoot, "Folder with the game's data files (also LANERUSH_DATA_ROOT)");
  auto* seedOpt = cli.add_option("--seed", o.seed, "Random seed");
  cli.add_option("--clock", clockText, "Local date and time at start, ISO 8601 (2026-12-22T14:25:40)");
  cli.add_option("--fps", o.fps, "Frames per second of the fixed frame clock")->check(CLI::Range(1, 1000));
  cli.add_option("--screen", screenText, "Screen size WxH in pixels (default 540x960)");
  cli.add_option("--scene", o.scene, "Scene to start in (default: the start-up scene, or \"Game Play\" with --quick-start)");
  auto* scriptOpt = cli.add_option("--script", o.scriptPath,
                                   window ? "Run a script against the window" : "Script file ('-' or none: standard input)");
  cli.add_flag("--quick-start", o.quickStart, "Go straight into a run");
  // Without a window the option is not defined at all, so giving it there is a parse error.
  if (window)
    cli.add_option("--render-scale", scaleText,
                   "Resolution of the 3D picture against the window's: 0.6 to 1, or auto (held to the frame rate)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Prints the help or the error and gives the matching exit code, which is 0 for --help.
    return cli.exit(e);
  }
  // Tells an explicit --seed 1 from the default seed, which is also 1.
  o.seedGiven = seedOpt->count() > 0;
  o.scriptGiven = scriptOpt->count() > 0;
  if (!clockText.empty()) {
    auto t = eng::DateTime::parseIso(clockText);
    if (!t) {
      std::cerr << programName << ": --clock: not a date and time: " << clockText
                << " (expected e.g. 2026-12-22T14:25:40)\n";
      return 2;
    }
    o.clock = *t;
  }
  if (!screenText.empty()) {
    int w = 0, h = 0;
    char x = 0;
    int n = 0;
    // %n stores how many characters were read and does not add to the count of 3. "540x960" gives
    // n = 7, its full length; "540x960px" also gives 7 against a length of 9 and is refused.
    if (std::sscanf(screenText.c_str(), "%d%c%d%n", &w, &x, &h, &n) != 3 || (x != 'x' && x != 'X') ||
        static_cast<size_t>(n) != screenText.size() || w < 64 || h < 64 || w > 16384 || h > 16384) {
      std::cerr << programName << ": --screen: expected WxH such as 540x960, got " << screenText << "\n";
      return 2;
    }
    o.screenWidth = w;
    o.screenHeight = h;
  }
  if (!scaleText.empty()) {
    o.renderScaleGiven = true;
    // "auto" leaves renderScale empty while renderScaleGiven is true, which differs from the
    // option not being given.
    if (scaleText != "auto") {
      char* end = nullptr;
      const float v = std::strtof(scaleText.c_str(), &end);
      // Refuses text with no number, text after the number such as "0.8x", and, because the range
      // test is negated as a whole, NaN.
      if (end == scaleText.c_str() || *end != '\0' || !(v >= 0.6f && v <= 1.0f)) {
        std::cerr << programName << ": --render-scale: expected auto or a number from 0.6 to 1, got " << scaleText
                  << "\n";
        return 2;
      }
      o.renderScale = v;
    }
  }
  return std::nullopt;
}

}  // namespace app
