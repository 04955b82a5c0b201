// Allowed: drawing reads the world, widgets, tweens, colliders and model files below it.
#include "engine/anim/tween.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_library.h"
#include "engine/ui/widgets.h"
