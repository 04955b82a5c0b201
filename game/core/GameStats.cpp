/*
 * Keeps the player's progress in the engine's settings store, one key per property. Each accessor
 * ties a key to a backing field and goes through a typed helper; the sound flag does the same by
 * hand for a string. Reads go to the store each time, so a backing field only mirrors the last
 * value read or written. The key strings identify data already saved on a device: changing one
 * makes the old value unreachable.
 */
#include "game/core/GameStats.h"

#include <climits>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"

namespace game {
namespace {
// Looked up on each call instead of being held, so the accessors need the engine to exist when
// they are called.
eng::SettingsStore& store() { return eng::Engine::get().store(); }
}  // namespace

// A first read has a side effect: the absent key is written as 0, and hasKey() is true from then
// on.
int GameStats::getInt(const char* key, int& backing) {
  if (!store().hasKey(key)) store().setInt(key, 0);
  backing = store().getInt(key);
  return backing;
}

void GameStats::setInt(const char* key, int& backing, int v) {
  backing = v;
  store().setInt(key, v);
}

float GameStats::getFloat(const char* key, float& backing) {
  // A fresh key is stored as the integer 0 and read back as a float.
  if (!store().hasKey(key)) store().setInt(key, 0);
  backing = store().getFloat(key);
  return backing;
}

void GameStats::setFloat(const char* key, float& backing, float v) {
  backing = v;
  store().setFloat(key, v);
}

// The overloads work in pairs from here on: the one without an argument reads, the one with an
// argument stores.
int GameStats::CoinsCount() { return getInt("coins", coins_); }
void GameStats::CoinsCount(int v) { setInt("coins", coins_, v); }
int GameStats::HighScore() { return getInt("highScore", highScore_); }
void GameStats::HighScore(int v) { setInt("highScore", highScore_, v); }
float GameStats::Magnet_Value() { return getFloat("magnetValue", magnetValue_); }
void GameStats::Magnet_Value(float v) { setFloat("magnetValue", magnetValue_, v); }
float GameStats::JetFlying_Value() { return getFloat("jetValue", jetValue_); }
void GameStats::JetFlying_Value(float v) { setFloat("jetValue", jetValue_, v); }
float GameStats::DoubleCoins_Value() { return getFloat("doubleCoinValue", doubleValue_); }
void GameStats::DoubleCoins_Value(float v) { setFloat("doubleCoinValue", doubleValue_, v); }
int GameStats::VALIDBuyMagnetCoins() { return getInt("validBuyMagnetCoins", validBuyMagnet_); }
void GameStats::VALIDBuyMagnetCoins(int v) { setInt("validBuyMagnetCoins", validBuyMagnet_, v); }
int GameStats::VALIDBuyFlyingJetCoins() { return getInt("validBuyFlyingJetCoins", validBuyJet_); }
void GameStats::VALIDBuyFlyingJetCoins(int v) { setInt("validBuyFlyingJetCoins", validBuyJet_, v); }
int GameStats::PlayerSelect() { return getInt("playerSelect", playerSelect_); }
void GameStats::PlayerSelect(int v) { setInt("playerSelect", playerSelect_, v); }
int GameStats::VALIDBuyDoubleCoinsDis() { return getInt("validBuyDoubleCoinsDis", validBuyDouble_); }
void GameStats::VALIDBuyDoubleCoinsDis(int v) { setInt("validBuyDoubleCoinsDis", validBuyDouble_, v); }
int GameStats::MagnetPowerUpClickCount() { return getInt("magnetpowerupclickCount", magnetClicks_); }
void GameStats::MagnetPowerUpClickCount(int v) { setInt("magnetpowerupclickCount", magnetClicks_, v); }
int GameStats::DoubleCoinPowerUpClickCount() { return getInt("doublecoinpowerupclickcount", doubleClicks_); }
void GameStats::DoubleCoinPowerUpClickCount(int v) { setInt("doublecoinpowerupclickcount", doubleClicks_, v); }
int GameStats::JetPowerUpClickCount() { return getInt("jetpowerupclickcount", jetClicks_); }
void GameStats::JetPowerUpClickCount(int v) { setInt("jetpowerupclickcount", jetClicks_, v); }
int GameStats::UnicornPurchase() { return getInt("unicornpurchase", unicorns_); }
void GameStats::UnicornPurchase(int v) { setInt("unicornpurchase", unicorns_, v); }
int GameStats::RewardDailyChallenge() { return getInt("rewardDailyChallenge", rewardDaily_); }
void GameStats::RewardDailyChallenge(int v) { setInt("rewardDailyChallenge", rewardDaily_, v); }
int GameStats::GetRewardDailyChallenge() { return getInt("getRewardDailyChallenge", getRewardDaily_); }
void GameStats::GetRewardDailyChallenge(int v) { setInt("getRewardDailyChallenge", getRewardDaily_, v); }

// The flag is text, not a boolean, so callers must compare strings. An absent key is stored as
// "True" first.
std::string GameStats::IsSoundOn() {
  if (!store().hasKey("issoundon")) store().setString("issoundon", "True");
  soundOn_ = store().getString("issoundon");
  return soundOn_;
}

// The text is stored as given, without a check, so the spelling has to match what readers compare
// with.
void GameStats::IsSoundOn(const std::string& v) {
  soundOn_ = v;
  store().setString("issoundon", v);
}

// The sum is made in long long and clamped before the cast. With 2147483600 coins, adding 100
// gives 2147483700, which is stored as 2147483647. A negative delta takes coins away, and nothing
// here stops the balance at zero.
void GameStats::addCoins(long long delta) {
  long long v = static_cast<long long>(CoinsCount()) + delta;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  CoinsCount(static_cast<int>(v));
}

}  // namespace game
