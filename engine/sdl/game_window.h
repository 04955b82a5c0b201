// Everything the game needs from the platform, assembled: the window and GL context, the
// renderer, the event pump, the audio device and the link opener. The programs (the game,
// its benchmark) drive it frame by frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/audio_device.h"
#include "engine/sdl/event_pump.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/window.h"

namespace eng {
class Engine;
}

namespace eng::sdl {

struct GameWindowOptions {
  std::string title;  // the game names its window
  int screenWidth = 540;
  int screenHeight = 960;
  bool scripted = false;  // exact frames: no display fitting, focus changes ignored, no display needed
  bool vsync = true;
  bool audio = true;
  int multisamples = 4;  // for the 3D pass, where the driver gives them; 0: none
  // Scheduler turns for the frame's threads (this one and the rasteriser's, started with the
  // window), so that a frame waits less on a busy device; 0: the system's default.
  int timeSliceMicros = 1000;
  std::string dataRoot;
  std::vector<std::string> modelFolders;
};

class GameWindow {
 public:
  explicit GameWindow(Engine& engine);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  bool open(const GameWindowOptions& options, std::string& error);
  bool noDisplay() const { return window_.noDisplay(); }
  const FontAtlas& font() const { return renderer_.font(); }

  // Drains window events into the engine; true when any input arrived.
  bool pumpEvents() { return pump_->pump(); }
  void draw();
  void present() { window_.swap(); }
  // Draws the current state again and writes it as a PNG (the shown frame is not changed).
  bool screenshot(const std::string& file, std::string& error);

  // Sleeps until an event arrives or the time is up (idle frames, a minimised window).
  void waitForEvents(double maxSeconds);

  bool closed() const { return pump_ && pump_->closed(); }
  bool suspended() const { return pump_ && pump_->suspended(); }
  Window& window() { return window_; }
  Renderer& renderer() { return renderer_; }
  const GameWindowOptions& options() const { return options_; }

 private:
  Engine& engine_;
  GameWindowOptions options_;
  Window window_;
  Renderer renderer_;
  AudioDevice audio_;
  std::unique_ptr<EventPump> pump_;
};

}  // namespace eng::sdl
