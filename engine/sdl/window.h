// The SDL window and its GL context: portrait, resizable, high-DPI aware. Asks for GL 3.3
// core and falls back to GLES 3 where that is all there is.
#pragma once

#include <string>

#include "engine/render/shader_sources.h"

struct SDL_Window;

namespace eng::sdl {

struct WindowOptions {
  std::string title;
  int width = 540;  // the game's screen; the window starts at this size
  int height = 960;
  bool fitDisplay = true;  // shrink to fit a small display, keeping the shape
  bool vsync = true;
  // Refuse a video driver that shows nothing (SDL falls back to "offscreen" with no display)
  // unless SDL_VIDEODRIVER asked for it: an invisible game would run until killed.
  bool needsDisplay = false;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(const WindowOptions& options, std::string& error);
  void swap();
  void drawableSize(int& w, int& h) const;
  void windowSize(int& w, int& h) const;
  ShaderTarget target() const { return target_; }
  SDL_Window* handle() const { return window_; }
  int refreshRate() const;
  const std::string& description() const { return description_; }
  // The last open failed because there is no display to show the window on.
  bool noDisplay() const { return noDisplay_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  ShaderTarget target_ = ShaderTarget::Gl33;
  std::string description_;
  bool ownsVideo_ = false;
  bool noDisplay_ = false;
};

}  // namespace eng::sdl
