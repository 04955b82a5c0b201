// Runs the game without a window at a fixed frame rate.
#pragma once

#include "app/common/script.h"
#include "engine/runtime/engine.h"

namespace app {

class HeadlessHost : public Host {
 public:
  HeadlessHost(eng::Engine& e, int fps) : engine_(e), dt_(1.0 / fps) {}
  void runFrame() override { engine_.step(dt_); }

 private:
  eng::Engine& engine_;
  double dt_;
};

// The game's own runner parts: dump sections, quick start, autoplay (one place to wire).
void registerGameRunnerParts();
// Loads the first scene and applies options that act when it starts (the quick start path).
// False when the game cannot start (the scene is missing or bad; the log says why).
bool startFirstScene(eng::Engine& e, const Options& o);

}  // namespace app
