// Refused: the game knows nothing of the programs that run it.
#include "game/core/GameState.h"
#include "app/common/options.h"
