// Turns a recipe into PCM: each layer's oscillator, envelope, filter and modulation summed
// into one mono clip. Pure and deterministic; the same recipe always gives the same samples.
#pragma once

#include "engine/audio/clip.h"
#include "engine/audio/recipe.h"

namespace eng {

AudioClip synthesize(const ClipRecipe& recipe);

// The level of an envelope at `t` seconds into a layer lasting `durationSeconds`.
double envelopeLevel(const Envelope& envelope, double t, double durationSeconds);

}  // namespace eng
