// A scriptable ad network for ad-manager tests, and a manager built from a table of entries.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BaseAdNetwork.h"

namespace game::test {

class FakeAdNetwork : public BaseAdNetwork {
 public:
  eAdsNetwork network = eAdsNetwork::ADMOB;
  int inits = 0;
  int shows = 0;
  int hides = 0;
  void InitNetwork() override { ++inits; }
  void ShowAd() override { ++shows; }
  void HideAd() override { ++hides; }
  eAdsNetwork GetAdNetworkInfo() override { return network; }
};

struct Entry {
  std::string name;
  eAdsNetwork network = eAdsNetwork::ADMOB;
  eGameStates placement = eGameStates::INCENTIVE;
  int priority = 0;
  eAdsType type = eAdsType::INTERSTITIAL;
};

// An "AdsManager" object with one child per entry; it wakes when the lists are set, and
// starts (sorts and initialises) at the next frame.
inline AdsManager* buildManager(const std::vector<Entry>& banners, const std::vector<Entry>& fullScreen,
                                bool debugLogs = true) {
  eng::Engine& e = eng::Engine::get();
  eng::Object* root = e.createObject("AdsManager");
  root->setActive(false);
  auto* manager = root->addComponent<AdsManager>();
  manager->showDebugLogs = debugLogs;
  auto add = [&](const Entry& entry, std::vector<eng::Ref<BaseAdNetwork>>& list, eAdsType type) {
    auto* ad = e.createObject(entry.name, root)->addComponent<FakeAdNetwork>();
    ad->network = entry.network;
    ad->configuration.showThisAdAt = entry.placement;
    ad->configuration.adPriority = entry.priority;
    ad->configuration.adType = type;
    list.push_back(ad);
  };
  for (const Entry& b : banners) add(b, manager->androidBannerAds, eAdsType::BANNER);
  for (const Entry& f : fullScreen) add(f, manager->androidInterstitialAds, f.type);
  root->setActive(true);
  return manager;
}

inline FakeAdNetwork* fakeAd(const std::string& name) {
  eng::Object* o = eng::Engine::get().find("AdsManager/" + name);
  return o ? o->getComponent<FakeAdNetwork>() : nullptr;
}

inline std::vector<std::string> names(const std::vector<eng::Ref<BaseAdNetwork>>& list) {
  std::vector<std::string> out;
  for (const auto& ref : list) out.push_back(ref.get() ? ref.get()->object().name() : "<gone>");
  return out;
}

// The ad manager's lines since the last take, without the prefix.
inline std::vector<std::string> managerLines() {
  const std::string prefix = AdsManager::kLogPrefix;
  std::vector<std::string> out;
  for (const eng::LogLine& line : eng::Log::take())
    if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text.substr(prefix.size()));
  return out;
}

}  // namespace game::test
