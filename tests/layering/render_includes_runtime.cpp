// Refused: drawing is handed the world; the hub that owns it sits above.
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
