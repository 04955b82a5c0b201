/*
 * Sells magnet, jetpack and double-coin levels and keeps the screen in step with GameStats. The
 * three kinds share one code path: a static Row holds member pointers to a power-up's stats,
 * widgets and bonus key, and buy, refreshPrice and refreshRowState work through whichever Row they
 * get. Level, bar fill and next price live in GameStats, while the bonus seconds live in the
 * settings store. UpdatePowerUps redraws from that state and runs on wake, on opening, around a
 * purchase and on closing. It does nothing when there are no live stats.
 */
#include "game/progression/_StoreManagers.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/ads/CustomAnalytics.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/progression/DoubleTapPowerController.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/widgets_util.h"

namespace game {

// Getter and setter share one overloaded name, so each appears twice and the type of the Row field
// picks the overload. The entries must keep the order of the Row declaration. A magnet level adds
// 1 s, so six add 6 s.
const _StoreManagers::Row _StoreManagers::kMagnet{
    &GameStats::MagnetPowerUpClickCount, &GameStats::MagnetPowerUpClickCount, &GameStats::Magnet_Value,
    &GameStats::Magnet_Value,            &GameStats::VALIDBuyMagnetCoins,     &GameStats::VALIDBuyMagnetCoins,
    &_StoreManagers::MagnetBar,          &_StoreManagers::magnetCoinText,     &_StoreManagers::MagnetTimeString,
    1.0f, 0};
const _StoreManagers::Row _StoreManagers::kJetpack{
    &GameStats::JetPowerUpClickCount, &GameStats::JetPowerUpClickCount, &GameStats::JetFlying_Value,
    &GameStats::JetFlying_Value,      &GameStats::VALIDBuyFlyingJetCoins, &GameStats::VALIDBuyFlyingJetCoins,
    &_StoreManagers::fireBar,         &_StoreManagers::jetCoinText,       &_StoreManagers::FlyingTimeString,
    2.0f, 1};
// The bonus is counted in seconds here too, 2 s a level, whatever the name of the key suggests.
const _StoreManagers::Row _StoreManagers::kDoubleCoins{
    &GameStats::DoubleCoinPowerUpClickCount, &GameStats::DoubleCoinPowerUpClickCount,
    &GameStats::DoubleCoins_Value,           &GameStats::DoubleCoins_Value,
    &GameStats::VALIDBuyDoubleCoinsDis,      &GameStats::VALIDBuyDoubleCoinsDis,
    &_StoreManagers::DoubleCoinsBar,         &_StoreManagers::doubleCoinText,
    &_StoreManagers::DoubleCoinsDistanceString, 2.0f, 2};

void _StoreManagers::awake() { UpdatePowerUps(); }

void _StoreManagers::onEnable() {
  // The menu manager wakes every menu once at scene start; only a real push shows it.
  if (!isOpening()) return;
  // One analytics event per component lifetime, while the refresh below runs on every opening so
  // that coins earned in between show.
  if (!loggedShow_) {
    loggedShow_ = true;
    CustomAnalytics::logDesignEvent("Store");
  }
  UpdatePowerUps();
}

int _StoreManagers::levelPrice(int level) const {
  switch (level) {
    case 1: return firstpowerClick;
    case 2: return secondPowerClick;
    case 3: return thirdPowerClick;
    case 4: return fourthPowerClick;
    case 5: return fifthPowerClick;
    case 6: return sixthPowerClick;
    default: return 0;
  }
}

// Stores and shows the price of the next level, not the current one: at level 0 it is
// levelPrice(1), at level 5 levelPrice(6). buy charges whatever was stored here, so this must run
// again after the level changes.
void _StoreManagers::refreshPrice(const Row& row) {
  GameStats* st = GameManager::liveStats();
  if (!st) return;
  int n = (st->*row.level)();
  // Fully upgraded (or out of range): price and label keep their last values.
  if (n < 0 || n >= kLevels) return;
  int price = levelPrice(n + 1);
  (st->*row.setPrice)(price);
  setText(this->*row.priceLabel, std::to_string(price));
}

void _StoreManagers::MagnetPowerUpCoinUpgrade() { refreshPrice(kMagnet); }
void _StoreManagers::DoubleCoinPowerUpCoinUpgrade() { refreshPrice(kDoubleCoins); }
void _StoreManagers::JetPowerUpCoinUpgrade() { refreshPrice(kJetpack); }

// Writes the balance to at most the given number of labels. The bound on the list's size lets a
// caller pass 2 on a screen with fewer labels.
void _StoreManagers::showCoinTotal(size_t widgets) {
  GameStats* st = GameManager::liveStats();
  if (!st) return;
  std::string total = std::to_string(st->CoinsCount());
  for (size_t i = 0; i < widgets && i < lifeTimecoins.size(); ++i) setText(lifeTimecoins[i], total);
}

void _StoreManagers::UpdatePowerUps() {
  GameStats* st = GameManager::liveStats();
  if (!st) return;
  showCoinTotal(1);
  MagnetPowerUpCoinUpgrade();
  DoubleCoinPowerUpCoinUpgrade();
  JetPowerUpCoinUpgrade();
  if (eng::Image* b = MagnetBar.get()) b->setFill(st->Magnet_Value());
  if (eng::Image* b = fireBar.get()) b->setFill(st->JetFlying_Value());
  if (eng::Image* b = DoubleCoinsBar.get()) b->setFill(st->DoubleCoins_Value());
  for (const Row* row : {&kMagnet, &kJetpack, &kDoubleCoins}) refreshRowState(*row);
}

// Fullness is judged by the level count here, while buy stops on the bar value; both are reached
// at the sixth level, since 6 x 0.167 = 1.002. The size checks let a screen leave out trailing
// entries of a list.
void _StoreManagers::refreshRowState(const Row& row) {
  GameStats* st = GameManager::liveStats();
  if (!st) return;
  const bool full = (st->*row.level)() >= kLevels;
  if (row.index < buyButtons.size()) setInteractable(buyButtons[row.index], !full);
  if (row.index < maxBadges.size()) maxBadges[row.index].setActive(full);
  if (row.index < durationTexts.size()) {
    GameManager* gm = GameManager::Instance();
    // Base duration plus the bought bonus, rounded to the nearest second: a base of 10 and three
    // magnet levels read "Lasts 13 s".
    float seconds = (gm ? static_cast<float>(gm->powerDuration) : 0.0f) +
                    eng::Engine::get().store().getFloat(this->*row.bonusKey, 0.0f);
    setText(durationTexts[row.index], "Lasts " + std::to_string(static_cast<int>(seconds + 0.5f)) + " s");
  }
}

void _StoreManagers::UnicornShopCallBack() {
  eng::Object* shop = unicornShop.get();
  if (!shop) return;
  if (auto* seller = shop->getComponent<DoubleTapPowerController>()) {
    // Set before the popup is shown; without live stats the button is hidden.
    GameStats* st = GameManager::liveStats();
    seller->coinBtn.setActive(st && st->CoinsCount() >= DoubleTapPowerController::kPrice);
  }
  shop->setActive(true);
}

// Sells one level. The checks come before the level, bar and coins are written, so a refused
// purchase leaves all three alone. The balance is read once at the top and the same figure is used
// for the deduction.
void _StoreManagers::buy(const Row& row) {
  GameStats* st = GameManager::liveStats();
  if (!st) return;
  const int coins = st->CoinsCount();
  // Refreshes the stored price from the current level, so the comparison below uses the right one.
  UpdatePowerUps();
  eng::Image* bar = (this->*row.barWidget).get();
  if (coins < (st->*row.price)()) {
    // A full bar ignores the button; only a power-up that can still grow tells of the coins.
    if (!bar || bar->fillAmount != 1.0f) {
      notEnoughCoin.setActive(true);
      invoke("ShowPopUp", 0.5f);
    }
    return;
  }
  float value = (st->*row.bar)();
  // The bar stands at 0.835 after five levels, so a sixth still passes; at 1.002 this returns
  // without charging.
  if (value >= 1.0f) return;
  value += kLevelStep;
  (st->*row.setBar)(value);
  if (bar) bar->setFill(value);
  // Read before the level goes up, because the next UpdatePowerUps stores the following level's
  // price. From level 0 the player owes firstpowerClick, not secondPowerClick.
  const int paid = (st->*row.price)();
  (st->*row.setLevel)((st->*row.level)() + 1);
  UpdatePowerUps();
  DoneParticleFunc();
  st->CoinsCount(coins - paid);
  if (GameManager* gm = GameManager::Instance()) gm->TotalCoinsUpdate(st->CoinsCount());
  showCoinTotal(1);  // the refresh above showed the balance before the price was paid
  auto& store = eng::Engine::get().store();
  const std::string& key = this->*row.bonusKey;
  // The bonus adds up across purchases, starting from 0 for a key not yet written: two jetpack
  // levels leave 4.
  store.setFloat(key, store.getFloat(key, 0.0f) + row.secondsPerLevel);
  refreshRowState(row);  // the new bonus comes after the refresh above
}

void _StoreManagers::BuyMagnet() { buy(kMagnet); }
void _StoreManagers::BuyFlyingJet() { buy(kJetpack); }
void _StoreManagers::BuyDoubleCoins() { buy(kDoubleCoins); }

void _StoreManagers::DoneParticleFunc() {
  doneStarParticle.setActive(true);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_OneShot(sm->alphabetSound);
  invoke("hideDoneParticle", 0.5f);
}

// Hides the notice in spite of its name: buy shows it and schedules this call 0.5 s later.
void _StoreManagers::ShowPopUp() { notEnoughCoin.setActive(false); }
void _StoreManagers::hideDoneParticle() { doneStarParticle.setActive(false); }

void _StoreManagers::StoreShowCallBack() {
  storeImage.setActive(true);
  showCoinTotal(2);
}

void _StoreManagers::CrossStoreShowCallBack() {
  showCoinTotal(2);
  storeImage.setActive(false);
}

void _StoreManagers::CloseStoreCallBack() {
  if (MenuManager* mm = MenuManager::Instance()) mm->PopMenu();
  GameStats* st = GameManager::liveStats();
  if (GameManager* gm = GameManager::Instance(); gm && st) gm->TotalCoinsUpdate(st->CoinsCount());
  UpdatePowerUps();
}

// Pops the store before pushing the target, so the store is not left under the new menu. Without a
// MenuManager neither happens.
void _StoreManagers::switchTo(GameState target) {
  MenuManager* mm = MenuManager::Instance();
  if (!mm) return;
  mm->PopMenu();
  mm->PushMenu(target);
}

void _StoreManagers::CharacterSelectCallBack() { switchTo(GameState::CharacterSelection); }
void _StoreManagers::PowerUpCallSelectCallBack() { switchTo(GameState::PowerUpPannel); }
void _StoreManagers::StoreCallSelectCallBack() { switchTo(GameState::STORE); }

// ShowPopUp and hideDoneParticle are also started by name through invoke, so the strings here and
// there must change together.
void _StoreManagers::describe(eng::TypeBuilder<_StoreManagers>& t) {
  t.base<BaseMenu>()
      .field("FlyingTimeString", &_StoreManagers::FlyingTimeString)
      .field("MagnetTimeString", &_StoreManagers::MagnetTimeString)
      .field("DoubleCoinsDistanceString", &_StoreManagers::DoubleCoinsDistanceString)
      .field("firstpowerClick", &_StoreManagers::firstpowerClick)
      .field("secondPowerClick", &_StoreManagers::secondPowerClick)
      .field("thirdPowerClick", &_StoreManagers::thirdPowerClick)
      .field("fourthPowerClick", &_StoreManagers::fourthPowerClick)
      .field("fifthPowerClick", &_StoreManagers::fifthPowerClick)
      .field("sixthPowerClick", &_StoreManagers::sixthPowerClick)
      .field("fireBar", &_StoreManagers::fireBar)
      .field("MagnetBar", &_StoreManagers::MagnetBar)
      .field("DoubleCoinsBar", &_StoreManagers::DoubleCoinsBar)
      .field("storeImage", &_StoreManagers::storeImage)
      .field("magnetCoinText", &_StoreManagers::magnetCoinText)
      .field("doubleCoinText", &_StoreManagers::doubleCoinText)
      .field("jetCoinText", &_StoreManagers::jetCoinText)
      .field("lifeTimecoins", &_StoreManagers::lifeTimecoins)
      .field("doneStarParticle", &_StoreManagers::doneStarParticle)
      .field("notEnoughCoin", &_StoreManagers::notEnoughCoin)
      .field("buyButtons", &_StoreManagers::buyButtons)
      .field("maxBadges", &_StoreManagers::maxBadges)
      .field("durationTexts", &_StoreManagers::durationTexts)
      .field("unicornShop", &_StoreManagers::unicornShop)
      .method("UnicornShopCallBack", &_StoreManagers::UnicornShopCallBack)
      .method("BuyMagnet", &_StoreManagers::BuyMagnet)
      .method("BuyFlyingJet", &_StoreManagers::BuyFlyingJet)
      .method("BuyDoubleCoins", &_StoreManagers::BuyDoubleCoins)
      .method("StoreShowCallBack", &_StoreManagers::StoreShowCallBack)
      .method("CrossStoreShowCallBack", &_StoreManagers::CrossStoreShowCallBack)
      .method("CloseStoreCallBack", &_StoreManagers::CloseStoreCallBack)
      .method("CharacterSelectCallBack", &_StoreManagers::CharacterSelectCallBack)
      .method("PowerUpCallSelectCallBack", &_StoreManagers::PowerUpCallSelectCallBack)
      .method("StoreCallSelectCallBack", &_StoreManagers::StoreCallSelectCallBack)
      .method("UpdatePowerUps", &_StoreManagers::UpdatePowerUps)
      .method("ShowPopUp", &_StoreManagers::ShowPopUp)
      .method("hideDoneParticle", &_StoreManagers::hideDoneParticle);
}

}  // namespace game
