// Registers the engine's own component types (colliders, widgets, tweens, cameras, audio).
#pragma once

namespace eng {
void registerEngineTypes();
}
