// Refused: subsystems on the same floor do not know each other.
#include "engine/physics/colliders.h"
#include "engine/audio/audio_system.h"
