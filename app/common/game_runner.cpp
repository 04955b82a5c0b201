/*
 * Wires the game's own parts into the runner and opens its first scene. One function adds the
 * game's script commands to a runner's table, one registers the dump sections and autoplay, and
 * one loads the scene and then sets the restart flag for a quick start.
 */
#include "app/common/autoplay.h"
#include "app/common/dump.h"
#include "app/common/headless.h"
#include "app/common/script_commands.h"
#include "engine/core/log.h"
#include "game/core/ScriptDontDestory.h"

namespace app {

// Declared here by hand, so a signature must match its definition or the program fails to link.
void registerNavigationDump();
void registerServicesDump();
void registerRunnerDump();
void registerTrackDump();
void registerRunDump();
void registerScreensDump();
void registerDailyDump();
void registerProgressionDump();
void addNavigationCommands(CommandTable& t);

void addGameCommands(CommandTable& t) {
  addNavigationCommands(t);
  addAutoplayCommands(t);
}

void registerGameRunnerParts() {
  registerFoundationDump();
  registerNavigationDump();
  registerServicesDump();
  registerRunnerDump();
  registerTrackDump();
  registerRunDump();
  registerScreensDump();
  registerDailyDump();
  registerProgressionDump();
  registerAutoplay();
}

bool startFirstScene(eng::Engine& e, const Options& o) {
  const std::string scene = firstScene(o);
  if (!e.loadSceneNow(scene)) {
    eng::logError("the game cannot start without its scene \"", scene, "\"");
    return false;
  }
  // Straight into a run, as after a restart: the scene's gameplay manager reads the flag
  // when it starts, in the first frame.
  if (o.quickStart) {
    // Looked up only after the load, since the scene brings this object. If it is missing, the
    // error is logged but the start still counts as good.
    if (game::ScriptDontDestory* keep = game::ScriptDontDestory::Instance())
      keep->checkFromGameOver = true;
    else
      eng::logError("--quick-start: the scene \"", scene, "\" has no ScriptDontDestory to carry the restart flag");
  }
  return true;
}

}  // namespace app
