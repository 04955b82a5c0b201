// The script runner's host in the window: each frame pumps the window's events, steps the
// engine by exactly 1/fps, draws and shows the picture; `screenshot FILE` writes it.
#pragma once

#include "app/common/script.h"
#include "engine/runtime/engine.h"
#include "engine/sdl/game_window.h"

namespace app {

class WindowHost : public Host {
 public:
  WindowHost(eng::Engine& engine, eng::sdl::GameWindow& window, int fps)
      : engine_(engine), window_(window), dt_(1.0 / fps) {}
  void runFrame() override;
  bool screenshot(const std::string& file, std::string& error);
  bool closed() const override { return window_.closed(); }
  const eng::FontAtlas& font() const { return window_.font(); }

 private:
  eng::Engine& engine_;
  eng::sdl::GameWindow& window_;
  double dt_;
};

// Adds the window's own script commands: `screenshot FILE` (prints {"screenshot": FILE,
// "frame": N}), `close-ad`, the close button of a shown full-screen ad (script pointers
// go to the game, not to the ad drawn over it), and `text-fit`, which measures every text of
// the shown screens (their hidden popups too) with the window's font and prints
// {"text_fit": {"checked": N, "faults": [{path, text, problem}]}}.
void addWindowCommands(CommandTable& t, WindowHost& host);

}  // namespace app
