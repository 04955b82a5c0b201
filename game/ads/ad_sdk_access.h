// The game's ad SDK: the local SDK with the behaviour from settings.json, installed for the
// running engine on first use (tests may install their own before that).
#pragma once

#include "engine/adsdk/ad_sdk.h"

namespace game {

eng::ads::AdSdk& adSdk();

}  // namespace game
