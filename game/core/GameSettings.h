// The game's settings file, <dataRoot>/settings.json: the ad SDK's behaviour, the ad
// application key and the links the game opens. Read once per launch, on first use.
//   {"ads": {"appKey": "...", "bannerFill": true, "interstitialFill": true,
//            "rewardedVideoFill": true, "loadDelaySeconds": 0.5, "bannerLoadFailures": 0,
//            "initFails": false, "showSeconds": 5},
//    "links": {"storePage": "...", "developerPage": "...", "privacyPolicy": "...",
//              "moreGamesPrefix": "market://details?id="},
//    "picture": {"renderScale": "auto", "multisampling": 4}}
// Every key is optional. An unknown key or a value of the wrong type is one error naming
// the key, and that key keeps its default; the rest of the file still applies.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/adsdk/local_ad_sdk.h"

namespace game {

struct GameLinks {
  std::string storePage;      // the game's own store page
  std::string developerPage;  // the maker's page of games
  std::string privacyPolicy;
  std::string moreGamesPrefix = "market://details?id=";  // followed by another game's id
};

// How the window draws the 3D world. The render scale is its resolution against the window's
// (0.6 to 1), or "auto": chosen from the frame times so the frame rate holds.
struct PictureSettings {
  std::optional<float> renderScale;  // none: automatic
  int multisampling = 4;             // samples per pixel where the driver gives them; 0: off
};

class GameSettings {
 public:
  static constexpr const char* kFileName = "settings.json";

  std::string adAppKey;  // the application key registered with the ad service
  eng::ads::LocalAdSettings adSdk;
  GameLinks links;
  PictureSettings picture;

  // The running engine's settings, read from its data root the first time they are asked for.
  static const GameSettings& get();

  // A missing or unreadable file is one error and gives the defaults.
  static GameSettings load(const std::string& path);
  static GameSettings fromJson(const nlohmann::json& document, const std::string& source);
};

}  // namespace game
