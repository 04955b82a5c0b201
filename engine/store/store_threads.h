// Whether the store may work on threads of its own. A browser page without threads checkpoints
// on the main thread, inside commits, and keeps the log's index in the connection's own memory
// (there is no shared memory between processes to keep it in).
#pragma once

namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kStoreThreads = false;
#else
inline constexpr bool kStoreThreads = true;
#endif

}  // namespace eng
