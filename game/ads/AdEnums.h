// The ad enumerations shared by the ad manager, its network adapters and the screens that
// request ads. Scene files name the values by their identifiers ("INCENTIVE", "BANNER").
#pragma once

#include <span>

namespace game {

// The placement an ad is requested for.
enum class eGameStates { NONE = 0, MAINMENU = 1, GAMEPLAY = 2, GAMEOVER = 3, INCENTIVE = 4 };
enum class eAdsNetwork { NONE = 0, ADMOB, CHARTBOOST, HEYZAP, APPLOVIN, REVMOB, PELAGOADS, FACEBOOK, IRONSOURCE };
enum class eAdsNetworkType { MONETIZATION = 0, CROSSPROMO = 1 };
enum class eAdsType { BANNER = 0, INTERSTITIAL = 1, VIDEO = 2 };
enum class eBannerAdPosition { TOP = 0, BOTTOM = 1 };

std::span<const char* const> enumNames(eGameStates);
std::span<const char* const> enumNames(eAdsNetwork);
std::span<const char* const> enumNames(eAdsNetworkType);
std::span<const char* const> enumNames(eAdsType);
std::span<const char* const> enumNames(eBannerAdPosition);

}  // namespace game
