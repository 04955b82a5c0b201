// Refused: colliders reach their world through the core, not through the hub.
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
