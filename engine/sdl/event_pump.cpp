/*
 * Drains SDL's event queue and turns it into engine input, pause changes and a close flag. Each
 * event is offered first to a full-screen ad, if one is showing, and only then to the game. Lost
 * focus, minimising and going to the background are kept as separate flags and folded into one
 * pause state, so the engine is told only when the combined answer flips.
 */
#include "engine/sdl/event_pump.h"

#include <SDL.h>

#include "engine/adsdk/ad_service.h"
#include "engine/input/input.h"
#include "engine/render/ad_overlay.h"
#include "engine/render/viewport.h"
#include "engine/runtime/engine.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/window.h"

namespace eng::sdl {

namespace {

// Returns false for keys the engine does not know and then leaves out unset, so check the result
// first.
bool keyFor(SDL_Keycode k, Key& out) {
  switch (k) {
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_w: out = Key::W; return true;
    case SDLK_a: out = Key::A; return true;
    case SDLK_s: out = Key::S; return true;
    case SDLK_d: out = Key::D; return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: out = Key::Escape; return true;  // a phone's back button
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Return; return true;
    case SDLK_p: out = Key::P; return true;
    default: return false;
  }
}

#ifdef __EMSCRIPTEN__
// A page gets no frames once it is hidden, so a pause heard at the next frame would come only
// when the player is back: the page hears it as the browser raises it. (A page has one
// thread; elsewhere SDL may raise these events on another thread, so they wait for the pump.)
int hearAtOnce(void* pump, SDL_Event* e) {
  // Only events that can change the pause state are taken early; input waits for pump().
  if (e->type == SDL_WINDOWEVENT || e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_DIDENTERFOREGROUND)
    static_cast<EventPump*>(pump)->handle(*e);
  return 0;
}
#endif

}  // namespace

EventPump::EventPump(Window& window, Engine& engine, Renderer* renderer, EventPumpOptions options)
    : window_(window), engine_(engine), renderer_(renderer), options_(options) {
#ifdef __EMSCRIPTEN__
  // SDL keeps this pointer until the destructor removes the watch.
  SDL_AddEventWatch(hearAtOnce, this);
#endif
}

EventPump::~EventPump() {
#ifdef __EMSCRIPTEN__
  SDL_DelEventWatch(hearAtOnce, this);
#endif
}

// SDL gives mouse positions in window units, so the window's size is used here, not its drawable
// size in pixels. It is read on each call because it can change.
Vec2 EventPump::toScreen(float x, float y) const {
  int ww = 0, wh = 0;
  window_.windowSize(ww, wh);
  return windowToScreen({x, y}, static_cast<float>(ww), static_cast<float>(wh), static_cast<float>(options_.screenWidth),
                        static_cast<float>(options_.screenHeight));
}

// Maps SDL's finger id to a small touch number. Without create an unknown finger gives -1, as when
// an ad took its press and the finger moves after the ad has gone.
int EventPump::fingerSlot(int64_t id, bool create) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free small number, as a phone numbers its fingers.
  int slot = 0;
  // Raising the number can make it clash with an entry already passed, so the scan repeats until a
  // full pass finds no clash. With 0 and 2 held, the first pass moves to 1 and the second confirms
  // it.
  for (bool taken = true; taken; ) {
    taken = false;
    for (auto& [k, v] : fingers_)
      if (v == slot) {
        taken = true;
        ++slot;
      }
  }
  fingers_[id] = slot;
  return slot;
}

void EventPump::updatePause() {
  bool want = options_.followFocus && (focusLost_ || minimised_ || background_);
  if (want == paused_) return;
  paused_ = want;
  // A key or finger let go while the game is away may never be reported, so held input is released
  // before the game hears of the pause.
  if (paused_) engine_.input().releaseAll();
  // The game's components hear it (the ad adapter passes it on to its SDK).
  engine_.applicationPause(paused_);
  if (onPauseChanged) onPauseChanged(paused_);
}

// A full-screen ad covers the game: clicks go to its close button and nowhere else.
bool EventPump::adTakes(const SDL_Event& e) {
  ads::AdSdk* sdk = ads::currentSdk();
  const bool showing = sdk && sdk->overlay().showing();
  if (!showing) {
    // A press begun on one ad must not count towards the next.
    closePressed_ = false;
    if (renderer_) renderer_->setAdClosePressed(false);
    return false;
  }
  Vec2 p;
  bool down = false, up = false;
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    if (e.button.button != SDL_BUTTON_LEFT) return true;
    p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    down = e.type == SDL_MOUSEBUTTONDOWN;
    up = !down;
  } else if (e.type != SDL_MOUSEMOTION && e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP &&
             e.type != SDL_FINGERMOTION) {
    // Keys, quit and window events pass through, so closing and pausing work under an ad.
    return false;
  }
  Rect close = adCloseButtonRect(options_.screenWidth, options_.screenHeight);
  // The ad closes only when press and release both fall on the button; sliding off before letting
  // go cancels.
  if (down) closePressed_ = close.contains(p);
  if (up) {
    if (closePressed_ && close.contains(p)) sdk->close();
    closePressed_ = false;
  }
  if (renderer_) renderer_->setAdClosePressed(closePressed_);
  return true;
}

// Returns true for input, including what an ad swallowed, and false for window, quit and ignored
// events.
bool EventPump::handle(const SDL_Event& e) {
  Input& in = engine_.input();
  if (adTakes(e)) return true;
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      background_ = true;
      updatePause();
      return false;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      updatePause();
      return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: break;
      }
      // Flags clear one by one: a window restored without focus stays paused until the focus
      // returns.
      updatePause();
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        in.pointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else
        in.pointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      in.pointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 0, wh = 0;
      window_.windowSize(ww, wh);
      // SDL gives finger positions as fractions of the window; 0.5 across a window 540 wide is
      // 270.
      Vec2 p = toScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
      int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) return false;
      if (e.type == SDL_FINGERDOWN) in.touchDown(slot, p);
      if (e.type == SDL_FINGERMOTION) in.touchMove(slot, p);
      if (e.type == SDL_FINGERUP) {
        in.touchUp(slot, p);
        // Erased after the release is delivered, which frees the number for the next finger.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      // Held keys repeat in SDL; dropping the repeats gives the engine one press per hold.
      if (e.key.repeat || !keyFor(e.key.keysym.sym, k)) return false;
      if (e.type == SDL_KEYDOWN) in.keyDown(k);
      else in.keyUp(k);
      return true;
    }
    default:
      return false;
  }
}

// In the loop handle() stands left of the ||, so later events are still handled once input is
// true.
bool EventPump::pump() {
  bool input = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) input = handle(e) || input;
  return input;
}

}  // namespace eng::sdl
