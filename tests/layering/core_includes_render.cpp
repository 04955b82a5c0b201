// Refused: the world knows nothing of what draws it.
#include "engine/core/world.h"
#include "engine/render/camera.h"
