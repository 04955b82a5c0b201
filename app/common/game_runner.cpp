#include "app/common/dump.h"
#include "app/common/headless.h"
#include "engine/core/log.h"

namespace app {

void registerGameRunnerParts() { registerFoundationDump(); }

void startFirstScene(eng::Engine& e, const Options& o) {
  if (!e.loadSceneNow(o.scene)) eng::logError("the game cannot start without its scene \"", o.scene, "\"");
}

}  // namespace app
