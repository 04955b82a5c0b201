// The script runner's host in the window: each frame pumps the window's events, steps the
// engine by exactly 1/fps, draws and shows the picture; `screenshot FILE` writes it.
#pragma once

#include "app/common/script.h"
#include "engine/core/engine.h"
#include "engine/sdl/game_window.h"

namespace app {

class WindowHost : public Host {
 public:
  WindowHost(eng::Engine& engine, eng::sdl::GameWindow& window, int fps)
      : engine_(engine), window_(window), dt_(1.0 / fps) {}
  void runFrame() override;
  bool screenshot(const std::string& file, std::string& error) override;
  bool closed() const override { return window_.closed(); }

 private:
  eng::Engine& engine_;
  eng::sdl::GameWindow& window_;
  double dt_;
};

// Adds `screenshot FILE` to the script language; it prints {"screenshot": FILE, ...}.
void addScreenshotCommand(ScriptRunner& runner, Host& host);

}  // namespace app
