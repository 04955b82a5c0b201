// What both programs do before the first frame: register every type and runner part, make
// the engine from the options, and set the clock.
#pragma once

#include <memory>

#include "app/common/options.h"
#include "engine/core/engine.h"

namespace app {

void registerEverything();
std::unique_ptr<eng::Engine> makeEngine(const Options& o);
// True while a run is being played (the window draws at full rate then).
bool runIsPlaying();

}  // namespace app
