// The object tags by which contacts and look-ups tell objects apart. Compared exactly;
// the spellings are the game's own ("JatPackPower", "Barigade", "ObjectDontDestory").
#pragma once

namespace game::tags {

inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kTrain = "Train";
inline constexpr const char* kSmallBarigade = "SmallBarigade";
inline constexpr const char* kLargeBarigade = "LargeBarigade";
inline constexpr const char* kTunnel = "Tunnel";
inline constexpr const char* kWater = "Water";
inline constexpr const char* kSideCollider = "Side Collider";
inline constexpr const char* kMagnetPower = "MagnetPower";
inline constexpr const char* kDoubleCoin = "DoubleCoin";
inline constexpr const char* kJatPackPower = "JatPackPower";
inline constexpr const char* kAlphabet = "alphabet";
inline constexpr const char* kCoinCollector = "CoinCollector";
inline constexpr const char* kGameManager = "GameManager";
inline constexpr const char* kMenuManager = "MenuManager";
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kObjectDontDestory = "ObjectDontDestory";

}  // namespace game::tags
