// Allowed: the engine uses its own headers.
#include "engine/core/math.h"
