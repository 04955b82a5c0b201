// The game's loop in a browser page: the browser calls one frame per display refresh (a
// blocking loop would freeze the page), fewer frames on still menus, none while the page is
// hidden (the browser stops calling). Saves live in an IndexedDB-backed folder that the page
// loads before the game starts; it is written out after the store commits and when the page
// is hidden or closed.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/common/dump.h"
#include "app/window/realtime_loop.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/viewport.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"

namespace app {

namespace {
constexpr double kMaxFrameSeconds = 0.1;  // a stall must not throw the runner through a train
// Writing the save folder out costs a transaction in IndexedDB: at most this often.
constexpr double kSaveSyncSeconds = 1.0;

struct BrowserLoop {
  eng::Engine* engine = nullptr;
  eng::sdl::GameWindow* window = nullptr;
  eng::FramePacer pacer;
  double startMs = 0;
  double last = 0;
  double lastDrawn = -1;
  double lastSaveCheck = 0;
};

BrowserLoop loop;

double seconds() { return (emscripten_get_now() - loop.startMs) / 1000.0; }

// The page's own functions (index.html) copy the save folder to IndexedDB: at once, or
// only when a file in it changed since the last copy.
void writeSavesOut() {
  EM_ASM({
    if (Module.lanerushSyncSaves) Module.lanerushSyncSaves();
  });
}
void writeChangedSavesOut() {
  EM_ASM({
    if (Module.lanerushSyncChangedSaves) Module.lanerushSyncChangedSaves();
  });
}

void frame(void*) {
  eng::Engine& engine = *loop.engine;
  eng::sdl::GameWindow& window = *loop.window;
  const double now = seconds();
  if (window.pumpEvents()) loop.pacer.noteInput(now);
  if (window.closed() || engine.quitRequested()) {
    engine.store().save();
    writeSavesOut();
    emscripten_cancel_main_loop();
    return;
  }
  // On a still menu the page draws at the idle rate: skip refreshes until the interval is over.
  const double interval = loop.pacer.minFrameInterval(now);
  if (interval > 0 && now - loop.lastDrawn < interval - 0.002) return;
  engine.step(std::min(now - loop.last, kMaxFrameSeconds));
  loop.last = now;
  loop.lastDrawn = now;
  window.draw();
  if (now - loop.lastSaveCheck >= kSaveSyncSeconds) {
    loop.lastSaveCheck = now;
    writeChangedSavesOut();
  }
}

// The page is hidden (another tab, the phone's home button) or closed: the browser may stop
// the page at any moment after this, so pause and write the saves out now. The event pump
// hears the same change as a window event and pauses the game.
EM_BOOL pageHidden(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) {
    loop.engine->store().save();
    writeSavesOut();
  }
  return EM_FALSE;
}
}  // namespace

// The page cannot time its frames' drawing (WebGL draws after the frame returns), so the
// render scale is the fixed one, or full.
void runRealtime(eng::Engine& engine, eng::sdl::GameWindow& window, std::optional<float> fixedRenderScale) {
  window.renderer().setRenderScale(fixedRenderScale.value_or(1.0f));
  loop.engine = &engine;
  loop.window = &window;
  loop.startMs = emscripten_get_now();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, pageHidden);
  // Never returns: main's frame, and the engine and window on it, stay alive for the page.
  emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
}

}  // namespace app

namespace {
char* copyOut(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = '\0';
  return out;
}
}  // namespace

// The page's test hooks, so a browser test checks the same fields as the runner's scripts and
// taps where the player would. Both return JSON text that the caller frees.
// The runner's dump.
extern "C" EMSCRIPTEN_KEEPALIVE char* lanerush_dump() {
  if (!app::loop.engine) return nullptr;
  return copyOut(app::buildDump(*app::loop.engine).dump());
}

// Where the centre of a widget (by object path) is on the page, in CSS pixels from the
// canvas's top-left: {"x":..,"y":..}, or null when there is no such widget on a canvas.
extern "C" EMSCRIPTEN_KEEPALIVE char* lanerush_widget_point(const char* path) {
  if (!app::loop.engine || !path) return nullptr;
  eng::Engine& engine = *app::loop.engine;
  const eng::Object* o = engine.find(path);
  const eng::Canvas* canvas = o ? eng::canvasOf(*o) : nullptr;
  if (!canvas) return copyOut("null");
  const int sw = engine.input().screenWidth(), sh = engine.input().screenHeight();
  const eng::Rect r = eng::canvasRect(*o);
  // Canvas units to game-screen pixels (y up), as the canvas is fitted into the screen.
  const float s = canvas->scaleFor(sw, sh);
  const float sx = (r.x + r.w * 0.5f) * s + (static_cast<float>(sw) - canvas->referenceWidth * s) * 0.5f;
  const float sy = (r.y + r.h * 0.5f) * s + (static_cast<float>(sh) - canvas->referenceHeight * s) * 0.5f;
  // Game-screen pixels to the page, as the picture is fitted into the window (y down).
  int ww = 0, wh = 0;
  app::loop.window->window().windowSize(ww, wh);
  const eng::Letterbox b = eng::fitInside(static_cast<float>(sw), static_cast<float>(sh), static_cast<float>(ww),
                                          static_cast<float>(wh));
  const float px = b.x + sx * b.scale;
  const float py = static_cast<float>(wh) - (b.y + sy * b.scale);
  return copyOut("{\"x\":" + std::to_string(px) + ",\"y\":" + std::to_string(py) + "}");
}
