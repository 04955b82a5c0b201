/*
 * Keeps the running engine's ad SDK in one static slot and advances it from the world's
 * end-of-frame hooks.
 */
#include "engine/adsdk/ad_service.h"

#include "engine/core/statics.h"
#include "engine/core/world.h"

namespace eng::ads {

namespace {
struct Service {
  std::unique_ptr<AdSdk> sdk;
  bool pumpHooked = false;
};
Service& service() {
  static Service s;
  return s;
}
const bool kReset = [] {
  registerStaticReset([] { service() = Service{}; });
  return true;
}();
}  // namespace

AdSdk* currentSdk() { return service().sdk.get(); }

AdSdk& installSdk(std::unique_ptr<AdSdk> sdk) {
  Service& s = service();
  s.sdk = std::move(sdk);
  // One hook serves every later SDK, as it looks up the current one each frame; a second would
  // advance it twice.
  if (!s.pumpHooked && World::exists()) {
    s.pumpHooked = true;
    World::get().endOfFrameHooks().push_back([] {
      if (AdSdk* current = currentSdk()) current->advance(World::get().time().unscaledDeltaTime);
    });
  }
  return *s.sdk;
}

}  // namespace eng::ads
