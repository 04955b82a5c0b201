// The power-up store: six levels each of magnet, jetpack and double coins, bought with
// coins; a level fills a sixth of its bar and lengthens that power-up in later runs.
// One component serves both store screens (the shop front and the power-up upgrades).
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class GameStats;

class _StoreManagers : public BaseMenu {
 public:
  static void describe(eng::TypeBuilder<_StoreManagers>& t);
  static constexpr float kLevelStep = 0.167f;  // bar fill per level: six levels reach 1.002
  static constexpr int kLevels = 6;

  std::string FlyingTimeString = "Flying";
  std::string MagnetTimeString = "MagnetTime";
  std::string DoubleCoinsDistanceString = "DoubleCoins";
  int firstpowerClick = 0;
  int secondPowerClick = 0;
  int thirdPowerClick = 0;
  int fourthPowerClick = 0;
  int fifthPowerClick = 0;
  int sixthPowerClick = 0;
  eng::Ref<eng::Image> fireBar;
  eng::Ref<eng::Image> MagnetBar;
  eng::Ref<eng::Image> DoubleCoinsBar;
  eng::ObjRef storeImage;
  eng::Ref<eng::Text> magnetCoinText;
  eng::Ref<eng::Text> doubleCoinText;
  eng::Ref<eng::Text> jetCoinText;
  std::vector<eng::Ref<eng::Text>> lifeTimecoins;
  eng::ObjRef doneStarParticle;
  eng::ObjRef notEnoughCoin;

  // Beyond the bars and prices, per power-up in the order magnet, jetpack, double coins:
  // the buy button (dimmed once every level is bought), the "max" badge, and how long the
  // power-up lasts now.
  std::vector<eng::ObjRef> buyButtons;
  std::vector<eng::ObjRef> maxBadges;
  std::vector<eng::Ref<eng::Text>> durationTexts;
  eng::ObjRef unicornShop;  // the unicorn-run popup on this screen

  void awake() override;
  void onEnable() override;

  void BuyMagnet();
  void BuyFlyingJet();
  void BuyDoubleCoins();
  void StoreShowCallBack();
  void CrossStoreShowCallBack();
  void CloseStoreCallBack();
  void CharacterSelectCallBack();
  void PowerUpCallSelectCallBack();
  void StoreCallSelectCallBack();
  void UpdatePowerUps();
  // Opens the unicorn-run popup, its buy button shown only when a run is affordable.
  void UnicornShopCallBack();

  void MagnetPowerUpCoinUpgrade();
  void DoubleCoinPowerUpCoinUpgrade();
  void JetPowerUpCoinUpgrade();
  void DoneParticleFunc();
  void ShowPopUp();
  void hideDoneParticle();

  // The price of level n (1..6) from the scene's list; 0 outside it.
  int levelPrice(int level) const;

 private:
  // One power-up's row: its stored values, widgets and bonus key.
  struct Row {
    int (GameStats::*level)();
    void (GameStats::*setLevel)(int);
    float (GameStats::*bar)();
    void (GameStats::*setBar)(float);
    int (GameStats::*price)();
    void (GameStats::*setPrice)(int);
    eng::Ref<eng::Image> _StoreManagers::*barWidget;
    eng::Ref<eng::Text> _StoreManagers::*priceLabel;
    std::string _StoreManagers::*bonusKey;
    float secondsPerLevel;
    size_t index;  // into buyButtons, maxBadges and durationTexts
  };
  static const Row kMagnet, kJetpack, kDoubleCoins;

  void refreshPrice(const Row& row);
  void refreshRowState(const Row& row);
  void buy(const Row& row);
  void showCoinTotal(size_t widgets);
  void switchTo(GameState target);

  bool loggedShow_ = false;
};

}  // namespace game
