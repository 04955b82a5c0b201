#include "engine/adsdk/ad_service.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"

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
  if (!s.pumpHooked && Engine::exists()) {
    s.pumpHooked = true;
    Engine::get().endOfFrameHooks().push_back([] {
      if (AdSdk* current = currentSdk()) current->advance(Engine::get().time().unscaledDeltaTime);
    });
  }
  return *s.sdk;
}

}  // namespace eng::ads
