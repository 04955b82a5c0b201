/*
 * Ties the field names of an ad entry to the struct's members, so renaming a string here changes
 * the name that data must use.
 */
#include "game/ads/AdNetworkInfo.h"

namespace game {

void AdNetworkInfo::describe(eng::RecordFields<AdNetworkInfo>& f) {
  f.field("showThisAdAt", &AdNetworkInfo::showThisAdAt)
      .field("adNetworkType", &AdNetworkInfo::adNetworkType)
      .field("adType", &AdNetworkInfo::adType)
      .field("adPriority", &AdNetworkInfo::adPriority)
      .field("adReady", &AdNetworkInfo::adReady)
      .field("adFailedToLoad", &AdNetworkInfo::adFailedToLoad);
}

}  // namespace game
