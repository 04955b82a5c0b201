// Allowed: the engine uses its own headers, the hub every folder below it.
#include "engine/core/math.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
