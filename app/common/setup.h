// What both programs do before the first frame: register every type and runner part, make
// the engine from the options, and set the clock.
#pragma once

#include <memory>

#include "app/common/options.h"
#include "engine/runtime/engine.h"

namespace app {

// Exit code of a copy that finds its data folder in use by another one.
constexpr int kDataFolderInUseExitCode = 4;

void registerEverything();
// Takes the data folder for this process's life, waiting a few seconds for a copy that is
// closing; false, after one line on stderr, when another copy keeps it.
bool lockDataFolder(const Options& o, const char* program);
std::unique_ptr<eng::Engine> makeEngine(const Options& o);
// Touches a reserve of heap once and keeps what is freed with the process, so that a frame
// never waits for the system to hand over a fresh page (a few µs each, dozens in a frame
// that lays a platform). Both programs call it before the engine is made.
void keepHeapWarm();
// True while a run is being played (the window draws at full rate then).
bool runIsPlaying();

}  // namespace app
