// SDL events into the engine: the mouse drives the pointer (y up, in the game's screen
// pixels, letterbox bars removed), fingers become touches (and, through SDL's own
// touch-to-mouse events, the pointer too, as on a phone), keys become eng::Key. Losing
// focus, minimising or going to the background pauses the game; coming back resumes it.
// While a full-screen ad shows, it takes every click: its close button closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/math.h"

union SDL_Event;

namespace eng {
class Engine;
}

namespace eng::sdl {

class Window;
class Renderer;

struct EventPumpOptions {
  int screenWidth = 540;
  int screenHeight = 960;
  // Scripted runs ignore focus and minimising, so a window manager cannot change them.
  bool followFocus = true;
};

class EventPump {
 public:
  EventPump(Window& window, Engine& engine, Renderer* renderer, EventPumpOptions options);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Drains every pending event. Returns true when any input arrived.
  bool pump();
  bool closed() const { return closed_; }
  // Minimised or in the background: nothing to draw.
  bool suspended() const { return minimised_ || background_; }
  // Called when the game pauses or resumes for an interruption (the audio device follows).
  std::function<void(bool paused)> onPauseChanged;

  // Handles one event (public for tests that synthesise events).
  bool handle(const SDL_Event& e);

 private:
  Vec2 toScreen(float windowX, float windowY) const;
  void updatePause();
  bool adTakes(const SDL_Event& e);
  int fingerSlot(int64_t sdlFinger, bool create);

  Window& window_;
  Engine& engine_;
  Renderer* renderer_;
  EventPumpOptions options_;
  bool closed_ = false;
  bool focusLost_ = false, minimised_ = false, background_ = false;
  bool paused_ = false;
  bool closePressed_ = false;
  std::map<int64_t, int> fingers_;
};

}  // namespace eng::sdl
