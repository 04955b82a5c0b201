# The browser build (Emscripten): SDL2 and SQLite come from the cache that scripts/setup-web
# fills; the header-only libraries are linked into that cache's include folder so the
# system's own C headers never shadow the browser's.
set(LR_WEB_CACHE "" CACHE PATH "Folder of the browser build's libraries (scripts/setup-web prints it)")
if(NOT LR_WEB_CACHE OR NOT EXISTS "${LR_WEB_CACHE}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build needs LR_WEB_CACHE pointing at the folder scripts/setup-web built")
endif()

# Exceptions are off by default in Emscripten; the game relies on them at its boundaries.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${LR_WEB_CACHE}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${LR_WEB_CACHE}/include")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION "${LR_WEB_CACHE}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${LR_WEB_CACHE}/include")
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION "${LR_WEB_CACHE}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${LR_WEB_CACHE}/include/SDL2")
# No threads in the page: the store writes on the main thread at quiet moments.
add_library(Threads::Threads INTERFACE IMPORTED)
set(LR_STB_INCLUDE "${LR_WEB_CACHE}/include/stb")
