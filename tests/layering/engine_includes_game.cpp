// Refused: the engine knows nothing of the game.
#include "engine/core/math.h"
#include "game/core/GameState.h"
