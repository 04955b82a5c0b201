/*
 * Returns the SDK already installed, or builds and installs a local one from the game settings
 * when there is none.
 */
#include "game/ads/ad_sdk_access.h"

#include <memory>

#include "engine/adsdk/ad_service.h"
#include "engine/adsdk/local_ad_sdk.h"
#include "game/core/GameSettings.h"

namespace game {

eng::ads::AdSdk& adSdk() {
  if (eng::ads::AdSdk* sdk = eng::ads::currentSdk()) return *sdk;
  return eng::ads::installSdk(std::make_unique<eng::ads::LocalAdSdk>(GameSettings::get().adSdk));
}

}  // namespace game
