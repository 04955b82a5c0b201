// Refused: the engine knows nothing of the programs.
#include "engine/core/math.h"
#include "app/common/options.h"
