/*
 * Supplies the identifier tables of the ad enumerations through one enumNames overload each,
 * picked by the argument's type while its value is ignored.
 */
#include "game/ads/AdEnums.h"

namespace game {

namespace {
// Entries stand in enumerator order, so INCENTIVE = 4 is at index 4; a new enumerator needs its
// name at the same position.
const char* const kGameStates[] = {"NONE", "MAINMENU", "GAMEPLAY", "GAMEOVER", "INCENTIVE"};
const char* const kNetworks[] = {"NONE",   "ADMOB",     "CHARTBOOST", "HEYZAP",    "APPLOVIN",
                                 "REVMOB", "PELAGOADS", "FACEBOOK",   "IRONSOURCE"};
const char* const kNetworkTypes[] = {"MONETIZATION", "CROSSPROMO"};
const char* const kAdTypes[] = {"BANNER", "INTERSTITIAL", "VIDEO"};
const char* const kBannerPositions[] = {"TOP", "BOTTOM"};
}  // namespace

std::span<const char* const> enumNames(eGameStates) { return kGameStates; }
std::span<const char* const> enumNames(eAdsNetwork) { return kNetworks; }
std::span<const char* const> enumNames(eAdsNetworkType) { return kNetworkTypes; }
std::span<const char* const> enumNames(eAdsType) { return kAdTypes; }
std::span<const char* const> enumNames(eBannerAdPosition) { return kBannerPositions; }

}  // namespace game
