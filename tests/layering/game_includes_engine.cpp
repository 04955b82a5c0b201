// Allowed: the game uses the engine and itself.
#include "engine/core/math.h"
#include "game/core/GameState.h"
