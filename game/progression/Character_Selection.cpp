/*
 * Keeps one index, count, for the girl on show and turns button presses into moves of that index,
 * a purchase or a choice. OnButtonPress() steps count and hands it to display(), which draws the
 * girl and offers either the select button or the priced buy button; "Play" hands it to play()
 * instead. Ownership lives in the settings store under one key per girl, while the chosen index
 * and the coins live in GameStats. A choice reaches the runner as a dress texture written into
 * named materials, so no model is exchanged.
 */
#include "game/progression/Character_Selection.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomAnalytics.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/progression/MissionsPanel.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/widgets_util.h"

namespace game {

// Girl 0 has no key because she needs no purchase. An index outside 1 to 3 gives null as well, so
// callers test the pointer before they touch the store.
const char* Character_Selection::ownershipKey(int k) {
  switch (k) {
    case 1: return "Purchase";
    case 2: return "Purchase2";
    case 3: return "Purchase3";
    default: return nullptr;
  }
}

// Reads the store on each call, so a purchase counts as soon as its key is written. Only the value
// 1 means bought, and an index without a key, such as -1 or 4, is not owned.
bool Character_Selection::owned(int k) {
  if (k == 0) return true;
  const char* key = ownershipKey(k);
  return key && eng::Engine::get().store().getInt(key, 0) == 1;
}

// The 0 for other indexes does not make them free to buy: play() turns away an index without a key
// before it asks for a price.
int Character_Selection::price(int k) const {
  switch (k) {
    case 1: return character1Cost;
    case 2: return character2Cost;
    case 3: return character3Cost;
    default: return 0;
  }
}

void Character_Selection::awake() {
  // A run may start without the main menu (a restart, a quick start): the runner still
  // wears the chosen girl's dress.
  if (GameStats* st = GameManager::liveStats()) dressRunner(st->PlayerSelect());
}

// Puts the dress on the runner's material and on each rider material. An index outside bodyColor
// leaves them as they are: with three dresses, k = 3 is refused because 3 >= 3.
void Character_Selection::dressRunner(int k) {
  if (k < 0 || static_cast<size_t>(k) >= bodyColor.size()) return;
  const std::string& dress = bodyColor[static_cast<size_t>(k)];
  eng::materials().get(runnerMaterial).mainTexture = dress;
  for (const std::string& m : riderMaterials) eng::materials().get(m).mainTexture = dress;
}

void Character_Selection::onEnable() {
  // The menu manager wakes every menu once at scene start; only a real push shows it. Set up
  // at once, not at start: a press in the frame of the first opening must not be undone.
  if (isOpening()) shown();
}

void Character_Selection::shown() {
  if (GamePlayManager* gpm = GamePlayManager::instance())
    if (eng::Object* c = gpm->mainCanvas.get())
      if (auto* canvas = c->getComponent<eng::Canvas>()) canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
  // Each opening begins at girl 0, whichever girl is chosen. count must match the girl drawn,
  // because "Play" acts on count and not on what is visible.
  count = 0;
  showCharacter(0);
  selectBtn.setActive(true);
  refreshBadges(0);
  if (!loggedShow_) {
    loggedShow_ = true;
    CustomAnalytics::logDesignEvent("CharacterSelection");
  }
  // Each time, not only the first: coins spent on the other store screens in between must show.
  if (GameStats* st = GameManager::liveStats()) setText(coinText, std::to_string(st->CoinsCount()));
}

// Turns the model by elapsed time, so the speed does not depend on the frame rate: 40 degrees per
// second over a 0.02 s frame is 0.8 degrees.
void Character_Selection::update() {
  if (playerSelect.empty()) return;
  if (eng::Object* model = playerSelect[0].get())
    model->transform().rotateSelf({0, turnDegreesPerSecond * eng::deltaTime(), 0});
}

// Entry 0 of playerSelect serves every girl; only its dress and the name text change. The two
// lists are checked apart, so a missing name keeps the old text while the dress still changes.
void Character_Selection::showCharacter(int k) {
  if (!playerSelect.empty()) playerSelect[0].setActive(true);
  if (k >= 0 && static_cast<size_t>(k) < bodyColor.size())
    eng::materials().get(bodyTexture).mainTexture = bodyColor[static_cast<size_t>(k)];
  else
    eng::logWarning("character ", k, " has no dress in bodyColor; the model keeps its last one");
  if (k >= 0 && static_cast<size_t>(k) < characterNames.size())
    setText(nameText, characterNames[static_cast<size_t>(k)]);
}

// The locked badge needs only the store. The chosen badge also needs live stats, and without them
// it stays hidden for every girl.
void Character_Selection::refreshBadges(int k) {
  lockedBadge.setActive(!owned(k));
  GameStats* st = GameManager::liveStats();
  chosenBadge.setActive(st && st->PlayerSelect() == k);
}

void Character_Selection::display(int k) {
  if (k == 0) {
    showCharacter(0);
    selectBtn.setActive(true);
  } else if (k <= 3) {
    showCharacter(k);
    if (owned(k)) {
      selectBtn.setActive(true);
      coinBtn.setActive(false);
    } else {
      selectBtn.setActive(false);
      coinBtn.setActive(true);
      setText(charcCoinText, std::to_string(price(k)));
    }
  } else {
    // Leaves the screen as it was, badges included, since keys and prices exist only for girls 1
    // to 3.
    return;
  }
  refreshBadges(k);
}

void Character_Selection::OnButtonPress(const std::string& btn) {
  if (btn == "Next") {
    // noOfCharacter is the last index, not the number of girls: 3 allows 0 to 3. Browsing stops at
    // both ends, so "Next" at 3 draws girl 3 again.
    if (count < noOfCharacter) ++count;
    display(count);
  } else if (btn == "Previous") {
    if (count > 0) --count;
    display(count);
  } else if (btn == "Play") {
    play(count);
  }
}

// Chooses girl k, buying her first if needed. Girl 0 is chosen outright, an owned girl costs
// nothing, and any other is paid for in full or refused with a notice. Without live stats nothing
// happens, not even the change of menu.
void Character_Selection::play(int k) {
  GameStats* st = GameManager::liveStats();
  if (!st) return;
  if (k == 0) {
    st->PlayerSelect(0);
    dressRunner(0);
    GamePlayCallBack();
    return;
  }
  const char* key = ownershipKey(k);
  if (!key) return;
  auto& store = eng::Engine::get().store();
  if (owned(k)) {
    GamePlayCallBack();
    st->PlayerSelect(k);
    dressRunner(k);
    return;
  }
  // A balance equal to the price is enough: 500 coins for a price of 500 leaves 0.
  if (st->CoinsCount() >= price(k)) {
    st->CoinsCount(st->CoinsCount() - price(k));
    GamePlayCallBack();
    store.setInt(key, 1);
    st->PlayerSelect(k);
    // The main menu has just dressed its girl from the old choice.
    dressRunner(k);
    // Must follow the setInt() above, because owned() reads the store and the girl just bought has
    // to count. With girls 1 and 2 already bought, buying girl 3 passes this test.
    if (owned(1) && owned(2) && owned(3)) MissionsPanel::unlock(8);
  }
  // A successful purchase gets here too, but its key is stored by now, so owned(k) is true and the
  // notice stays hidden. Only a refused purchase shows it, for kNoticeSeconds.
  if (!owned(k)) {
    notEnoughCoin.setActive(true);
    invoke("disableNotEnoughCoin", kNoticeSeconds);
  }
}

// Without a menu manager this returns quietly, and play() still goes on to record the choice and
// the purchase.
void Character_Selection::GamePlayCallBack() {
  MenuManager* mm = MenuManager::Instance();
  if (!mm) return;
  mm->PopMenu();
  mm->PushMenu(GameState::MainMenu);
}

void Character_Selection::disableNotEnoughCoin() { notEnoughCoin.setActive(false); }

void Character_Selection::HomeBtn() {
  if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::MainMenu);
}

void Character_Selection::StoreBtnCallBack() {
  if (MenuManager* mm = MenuManager::Instance()) {
    mm->PopMenu();
    mm->PushMenu(GameState::STORE);
  }
}

void Character_Selection::PowerUpCallSelectCallBack() {
  if (MenuManager* mm = MenuManager::Instance()) {
    mm->PopMenu();
    mm->PushMenu(GameState::PowerUpPannel);
  }
}

void Character_Selection::ShowAd() { AdsManager::ShowGameStateAd(eGameStates::MAINMENU); }

// disableNotEnoughCoin is listed under the same name that play() passes to invoke(), so a rename
// has to change both.
void Character_Selection::describe(eng::TypeBuilder<Character_Selection>& t) {
  t.base<BaseMenu>()
      .field("playerSelect", &Character_Selection::playerSelect)
      .field("selectBtn", &Character_Selection::selectBtn)
      .field("coinBtn", &Character_Selection::coinBtn)
      .field("notEnoughCoin", &Character_Selection::notEnoughCoin)
      .field("noOfCharacter", &Character_Selection::noOfCharacter)
      .field("count", &Character_Selection::count)
      .field("bodyColor", &Character_Selection::bodyColor)
      .field("bodyTexture", &Character_Selection::bodyTexture)
      .field("character1Cost", &Character_Selection::character1Cost)
      .field("character2Cost", &Character_Selection::character2Cost)
      .field("character3Cost", &Character_Selection::character3Cost)
      .field("charcCoinText", &Character_Selection::charcCoinText)
      .field("coinText", &Character_Selection::coinText)
      .field("characterNames", &Character_Selection::characterNames)
      .field("nameText", &Character_Selection::nameText)
      .field("lockedBadge", &Character_Selection::lockedBadge)
      .field("chosenBadge", &Character_Selection::chosenBadge)
      .field("turnDegreesPerSecond", &Character_Selection::turnDegreesPerSecond)
      .field("runnerMaterial", &Character_Selection::runnerMaterial)
      .field("riderMaterials", &Character_Selection::riderMaterials)
      .method("OnButtonPress", &Character_Selection::OnButtonPress)
      .method("HomeBtn", &Character_Selection::HomeBtn)
      .method("StoreBtnCallBack", &Character_Selection::StoreBtnCallBack)
      .method("PowerUpCallSelectCallBack", &Character_Selection::PowerUpCallSelectCallBack)
      .method("ShowAd", &Character_Selection::ShowAd)
      .method("GamePlayCallBack", &Character_Selection::GamePlayCallBack)
      .method("disableNotEnoughCoin", &Character_Selection::disableNotEnoughCoin);
}

}  // namespace game
