// Dump sections of the services: analytics events, clip starts and channels, and ads.
#include <variant>

#include "app/common/dump.h"
#include "engine/adsdk/ad_service.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/runtime/analytics.h"
#include "engine/runtime/engine.h"
#include "game/ads/AdsManager.h"

namespace app {

namespace {
using nlohmann::json;

json analyticsSection(eng::Engine&) {
  json events = json::array();
  for (const eng::AnalyticsEvent& e : eng::Analytics::get().takeRecent()) {
    // Stays null unless the value holds a whole number or a string, so an event of any other kind
    // is still listed, with a null value.
    json value = nullptr;
    if (const auto* i = std::get_if<long long>(&e.value))
      value = *i;
    else if (const auto* s = std::get_if<std::string>(&e.value))
      value = *s;
    // The same three keys are written for each event; a missing parameter is null and not left
    // out.
    events.push_back({{"name", e.name},
                      {"parameter", e.hasParameter() ? json(e.parameter) : json(nullptr)},
                      {"value", value}});
  }
  return events;
}

// Lists what the mixer's takeEvents hands over, in that order. The audio system, not the mixer,
// turns a channel's id into its name.
json soundsSection(eng::Engine& e) {
  json starts = json::array();
  for (const eng::SoundEvent& s : e.audio().mixer().takeEvents())
    starts.push_back({{"channel", e.audio().channelName(s.channel)}, {"clip", s.clip}, {"kind", s.kind()}});
  return starts;
}

// One entry for each channel the mixer lists, whether or not it is playing; "playing" tells them
// apart.
json channelsSection(eng::Engine& e) {
  json channels = json::array();
  for (const eng::ChannelState& c : e.audio().mixer().channels())
    channels.push_back({{"channel", e.audio().channelName(c.id)},
                        {"volume", c.volume},
                        {"mute", c.muted},
                        {"clip", c.clip},
                        {"playing", c.playing},
                        {"loop", c.looping}});
  return channels;
}

// Joins two sources: the banner and overlay come from the current ad SDK, the rest from the static
// state of AdsManager.
json adsSection(eng::Engine&) {
  using game::AdsManager;
  json ads = json::object();
  const eng::ads::AdSdk* sdk = eng::ads::currentSdk();
  // With no SDK a default-made view stands in for the banner, and likewise for the overlay, so
  // their keys are present either way and the code below needs no null checks.
  const eng::ads::BannerView banner = sdk ? sdk->banner() : eng::ads::BannerView{};
  const eng::ads::OverlayView overlay = sdk ? sdk->overlay() : eng::ads::OverlayView{};
  ads["banner_shown"] = banner.shown;
  // Two outcomes only: whatever is not Top is written as "bottom".
  ads["banner_position"] = banner.position == eng::ads::BannerPosition::Top ? "top" : "bottom";
  ads["active_network"] = eng::enumName(AdsManager::activeBannerAd);
  ads["ads_free"] = AdsManager::isAdsFreeEnabled;
  json ready = json::array();
  // Entries whose reference is empty are skipped before the configuration is read, and so are
  // networks whose ad is not ready. An empty array therefore means that nothing could be shown
  // now.
  for (const auto& entry : AdsManager::interstitialAds)
    if (game::BaseAdNetwork* ad = entry.get(); ad && ad->configuration.adReady)
      ready.push_back({{"placement", eng::enumName(ad->configuration.showThisAdAt)},
                       {"type", eng::enumName(ad->configuration.adType)},
                       {"network", eng::enumName(ad->GetAdNetworkInfo())},
                       {"priority", ad->configuration.adPriority}});
  ads["ready"] = ready;
  json requested = json::array();
  // A request that no network answered carries NONE and is written with a null "shown_by", so it
  // still appears in the list.
  for (const AdsManager::Request& r : AdsManager::takeRequests())
    requested.push_back({{"placement", eng::enumName(r.placement)},
                         {"shown_by", r.shownBy == game::eAdsNetwork::NONE ? json(nullptr)
                                                                            : json(eng::enumName(r.shownBy))}});
  ads["requested"] = requested;
  ads["overlay"] = {{"kind", eng::ads::overlayKindName(overlay.kind)}, {"remaining", overlay.remainingSeconds}};
  return ads;
}
}  // namespace

// Adds the four sections under their dump names; the functions themselves run only when a section
// is asked for.
void registerServicesDump() {
  addDumpSection("analytics", analyticsSection);
  addDumpSection("sounds", soundsSection);
  addDumpSection("channels", channelsSection);
  addDumpSection("ads", adsSection);
}

}  // namespace app
