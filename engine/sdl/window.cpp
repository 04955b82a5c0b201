/*
 * Brings up SDL video, a window and a GL context in that order, then loads the GL functions the
 * renderer calls. open records each resource in a member as soon as it exists, so after a failure
 * at any stage the destructor releases just what was made. The remaining methods are thin queries
 * and the buffer swap; swap and the size queries need a window that opened.
 */
#include "engine/sdl/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/sdl/gl_api.h"

namespace eng::sdl {

// Teardown runs in reverse order of creation: the context goes before its window, and the video
// system last.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::open(const WindowOptions& o, std::string& error) {
  // A phone's first finger also drives the pointer; the mouse makes no touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The hints above are set first so that they are in place when the video driver starts.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  // SDL counts subsystem starts, so the destructor must quit only after a start that succeeded.
  ownsVideo_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (o.needsDisplay && driver && (!asked || !*asked) &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    noDisplay_ = true;
    error = std::string("no display to show the window on (SDL found only its \"") + driver + "\" video driver)";
    return false;
  }

  int w = o.width, h = o.height;
  SDL_Rect usable;
  if (o.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100 && usable.w > 100) {
    // One factor for both sides keeps the shape, and the 1.0 prevents enlarging. For 540x960 on a
    // usable 1280x720, the height limits k to 0.69, giving 372x662 after truncation.
    float k = std::min({1.0f, static_cast<float>(usable.w) * 0.95f / static_cast<float>(w),
                        static_cast<float>(usable.h) * 0.92f / static_cast<float>(h)});
    w = static_cast<int>(static_cast<float>(w) * k);
    h = static_cast<int>(static_cast<float>(h) * k);
  }

  struct Attempt {
    int profile, major, minor;
    ShaderTarget target;
  };
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, ShaderTarget::Gl33},
                              {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, ShaderTarget::Gles3}};
  std::string lastError;
  for (const Attempt& a : attempts) {
    // SDL picks the window's pixel format from these attributes, so they must precede
    // SDL_CreateWindow, and each attempt needs a new window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      lastError = SDL_GetError();
      continue;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      target_ = a.target;
      break;
    }
    // The message is copied before the window is destroyed, as later SDL calls may replace it.
    lastError = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    error = "no OpenGL 3.3 or GLES 3 context: " + lastError;
    return false;
  }
  const char* missing = nullptr;
  // Loading needs a current context, which SDL_GL_CreateContext has just provided.
  if (!gl::load(missing)) {
    error = std::string("the GL driver lacks ") + missing;
    return false;
  }
  // A driver that refuses to sync gets an explicit interval of 0 instead of an unknown setting.
  if (o.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  auto str = [](GLenum e) {
    const GLubyte* s = gl::GetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  description_ = str(GL_VERSION) + " on " + str(GL_RENDERER) + " (" + SDL_GetCurrentVideoDriver() + ")";
  return true;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void Window::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // SDL reports 0 for an unknown rate. That, like anything under 30, falls back to 60, while 144
  // is returned as it is. A failed window lookup asks display 0.
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate >= 30)
    return mode.refresh_rate;
  return 60;
}

}  // namespace eng::sdl
