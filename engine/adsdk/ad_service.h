// The ad SDK of the running engine. The game installs one (the local SDK, or another
// implementation); the engine's end-of-frame pump then drives it with each frame's real
// time, so its events arrive on the game thread, after the frame's components ran. Each
// new engine (a new launch) starts without one.
#pragma once

#include <memory>

#include "engine/adsdk/ad_sdk.h"

namespace eng::ads {

// Null until one is installed for this engine.
AdSdk* currentSdk();
// Replaces this engine's SDK and returns it.
AdSdk& installSdk(std::unique_ptr<AdSdk> sdk);

}  // namespace eng::ads
