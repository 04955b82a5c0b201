/*
 * Ties the window, renderer, event pump and sound output to one engine. open() builds them in that
 * order, because the renderer draws into the window's target and the pump needs both. The engine
 * is held by reference and must outlive this object, whose destructor still uses it.
 */
#include "engine/sdl/game_window.h"

#include <SDL.h>

#include "engine/audio/audio_system.h"
#include "engine/core/links.h"
#include "engine/core/log.h"
#include "engine/core/time_slice.h"
#include "engine/render/image_file.h"
#include "engine/runtime/engine.h"

namespace eng::sdl {

GameWindow::GameWindow(Engine& engine) : engine_(engine) {}

GameWindow::~GameWindow() {
  audio_.close();
  engine_.links().handler = nullptr;
}

bool GameWindow::open(const GameWindowOptions& o, std::string& error) {
  options_ = o;
  // A refused request is only logged; the game starts either way.
  if (o.timeSliceMicros > 0) {
    const TimeSliceResult turns = requestTimeSlice(o.timeSliceMicros);
    if (turns.taken)
      logInfo("frame threads: scheduler turns of ", o.timeSliceMicros, " microseconds");
    else
      logInfo("frame threads keep the scheduler's own turns: ", turns.detail);
  }
  WindowOptions wo;
  wo.title = o.title;
  wo.width = o.screenWidth;
  wo.height = o.screenHeight;
  // Scripted runs keep the requested size, need no display and, further down, ignore focus, so the
  // desktop does not affect them.
  wo.fitDisplay = !o.scripted;
  wo.vsync = o.vsync;
  wo.needsDisplay = !o.scripted;
  if (!window_.open(wo, error)) return false;
  logInfo("window: ", window_.description());

  RendererOptions ro;
  ro.target = window_.target();
  ro.dataRoot = o.dataRoot;
  ro.modelFolders = o.modelFolders;
  ro.multisamples = o.multisamples;
  if (!renderer_.init(ro, error)) return false;

  EventPumpOptions po;
  po.screenWidth = o.screenWidth;
  po.screenHeight = o.screenHeight;
  po.followFocus = !o.scripted;
  pump_ = std::make_unique<EventPump>(window_, engine_, &renderer_, po);
  // Without an open device setPaused() does nothing, so the hook can be set before the sound
  // starts.
  pump_->onPauseChanged = [this](bool paused) { audio_.setPaused(paused); };

  // The result is ignored on purpose: a missing sound device does not stop the game.
  if (o.audio) audio_.open(engine_.audio());
  engine_.links().handler = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) logWarning("cannot open the link ", url, ": ", SDL_GetError());
  };
  return true;
}

void GameWindow::waitForEvents(double maxSeconds) {
  // Fractions are cut: 0.0125 seconds waits 12 ms, and less than 1 ms returns at once.
  int ms = static_cast<int>(maxSeconds * 1000.0);
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);  // leaves the event queued for the pump
}

void GameWindow::draw() {
  int dw = 0, dh = 0;
  window_.drawableSize(dw, dh);
  renderer_.draw(engine_, dw, dh, options_.screenWidth, options_.screenHeight);
}

// Draws a fresh frame first, so the pixels read back belong to the engine's present state.
bool GameWindow::screenshot(const std::string& file, std::string& error) {
  draw();
  int dw = 0, dh = 0;
  window_.drawableSize(dw, dh);
  std::vector<uint8_t> rgba;
  if (!renderer_.readPixels(dw, dh, rgba)) {
    error = "screenshot " + file + ": the picture could not be read back";
    return false;
  }
  // Opaque RGB: the window's alpha channel means nothing in a file.
  std::vector<uint8_t> rgb(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 3);
  // Four bytes become three: the third pixel moves from byte 8 to byte 6.
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return writePng(file, rgb, dw, dh, 3, error);
}

}  // namespace eng::sdl
