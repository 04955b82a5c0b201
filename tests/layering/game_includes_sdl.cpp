// Refused: the game runs headless too; only the window program knows the window layer.
#include "engine/runtime/engine.h"
#include "engine/sdl/window.h"
