// Stored progress shared by several screens: one property per key. A get stores the
// default when the key is absent, then reads the store; a set keeps the value in the
// backing field and stores it at once.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace game {

class GameStats : public eng::Component {
 public:
  int CoinsCount();
  void CoinsCount(int v);
  int HighScore();
  void HighScore(int v);
  float Magnet_Value();
  void Magnet_Value(float v);
  float JetFlying_Value();
  void JetFlying_Value(float v);
  float DoubleCoins_Value();
  void DoubleCoins_Value(float v);
  int VALIDBuyMagnetCoins();
  void VALIDBuyMagnetCoins(int v);
  int VALIDBuyFlyingJetCoins();
  void VALIDBuyFlyingJetCoins(int v);
  int PlayerSelect();
  void PlayerSelect(int v);
  int VALIDBuyDoubleCoinsDis();
  void VALIDBuyDoubleCoinsDis(int v);
  int MagnetPowerUpClickCount();
  void MagnetPowerUpClickCount(int v);
  int DoubleCoinPowerUpClickCount();
  void DoubleCoinPowerUpClickCount(int v);
  int JetPowerUpClickCount();
  void JetPowerUpClickCount(int v);
  int UnicornPurchase();
  void UnicornPurchase(int v);
  std::string IsSoundOn();
  void IsSoundOn(const std::string& v);
  int RewardDailyChallenge();
  void RewardDailyChallenge(int v);
  int GetRewardDailyChallenge();
  void GetRewardDailyChallenge(int v);

  // Adds to the coin balance, saturating at the 32-bit limits instead of wrapping.
  void addCoins(long long delta);

 private:
  int getInt(const char* key, int& backing);
  void setInt(const char* key, int& backing, int v);
  float getFloat(const char* key, float& backing);
  void setFloat(const char* key, float& backing, float v);

  int coins_ = 0, highScore_ = 0, validBuyMagnet_ = 0, validBuyJet_ = 0, playerSelect_ = 0, validBuyDouble_ = 0;
  int magnetClicks_ = 0, doubleClicks_ = 0, jetClicks_ = 0, unicorns_ = 0, rewardDaily_ = 0, getRewardDaily_ = 0;
  float magnetValue_ = 0, jetValue_ = 0, doubleValue_ = 0;
  std::string soundOn_ = "True";
};

}  // namespace game
