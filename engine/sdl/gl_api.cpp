/*
 * Holds the one definition of each GL function pointer and fills them through SDL; load() stops at
 * the first symbol that resolves to null, so after a failure the later pointers keep their earlier
 * value.
 */
#include "engine/sdl/gl_api.h"

#include <SDL.h>

namespace eng::gl {

#define LR_GL_DEFINE(type, name, symbol) type name = nullptr;
LR_GL_FUNCTIONS(LR_GL_DEFINE)
#undef LR_GL_DEFINE

bool load(const char*& missing) {
#define LR_GL_LOAD(type, name, symbol)                                     \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));          \
  if (!name) {                                                             \
    missing = #symbol;                                                     \
    return false;                                                          \
  }
  LR_GL_FUNCTIONS(LR_GL_LOAD)
#undef LR_GL_LOAD
  return true;
}

}  // namespace eng::gl
