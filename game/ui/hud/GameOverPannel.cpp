/*
 * Runs the panel that follows a fatal hit. A real opening goes through opening(), which settles
 * coins and missions, then GameOverCallBack, which raises the continue price and starts the
 * WaitTimer countdown. A continue bought with coins or a video meets in continueRun, and
 * PlayerSaveFunc finishes it 0.3 seconds later; otherwise the countdown leads to the record menu
 * or the final panel, from which restart and home reload the scene. The run's numbers live in
 * GamePlayGUI, the totals in GameStats, and the price and restart flag in ScriptDontDestory.
 * Delayed steps are started by name, so they depend on the names registered in describe().
 */
#include "game/ui/hud/GameOverPannel.h"

#include <climits>

#include "engine/anim/animation.h"
#include "engine/core/links.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomAnalytics.h"
#include "game/audio/SoundManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/GameStats.h"
#include "game/core/ScriptDontDestory.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/widgets_util.h"

namespace game {

namespace {
eng::SettingsStore& store() { return eng::Engine::get().store(); }

// A missing model or a model without an Animation is passed over silently, so callers need no
// checks of their own.
void playClip(const eng::ObjRef& model, const char* clip) {
  if (eng::Object* m = model.get())
    if (auto* a = m->getComponent<eng::Animation>()) a->play(clip);
}

// Just the exact text "locked" is replaced; a mission holding another value, such as one already
// past "Unlocked", keeps it. Calling this again for the same key therefore changes nothing.
void unlockIfLocked(const std::string& key) {
  if (store().getString(key) == "locked") store().setString(key, "Unlocked");
}

void setCanvasOverlay() {
  if (auto* gpm = GamePlayManager::instance())
    if (eng::Object* c = gpm->mainCanvas.get())
      if (auto* canvas = c->getComponent<eng::Canvas>()) canvas->renderMode = eng::RenderMode::ScreenSpaceOverlay;
}

// Doubles a count without leaving the 32-bit range.
int doubled(int v) {
  // The product is formed in 64 bits, because an int product could overflow before it was
  // compared: 1,500,000,000 becomes 3,000,000,000 here and comes back as INT_MAX.
  long long d = static_cast<long long>(v) * 2;
  return d > INT_MAX ? INT_MAX : (d < INT_MIN ? INT_MIN : static_cast<int>(d));
}
// A price the player cannot pay shows on the button as a faded look; the button still answers
// with the short-of-coins notice.
void showAffordable(const eng::ObjRef& button, bool affordable) {
  eng::Object* o = button.get();
  if (!o) return;
  auto* group = o->getComponent<eng::CanvasGroup>();
  // The group is added on first use, so the button needs none set up in the scene; later calls
  // find and reuse it.
  if (!group) group = o->addComponent<eng::CanvasGroup>();
  group->alpha = affordable ? 1.0f : 0.5f;
}
}  // namespace

void GameOverPannel::onEnable() {
  AdsManager::HideBannerAd();
  // The menu manager wakes every menu once at scene start; only a real push opens the
  // panel. The first opening waits for start, after the scene's other starts.
  if (started() && isOpening()) opening();
}

void GameOverPannel::start() {
  if (isOpening()) opening();
}

// The steps depend on their order: the 2x offer is settled before the coins are shown and before
// the missions are judged, so both see the doubled count. Without the HUD or the stats it returns
// before changing anything.
void GameOverPannel::opening() {
  GamePlayGUI* gui = GamePlayGUI::instance();
  GameManager* gm = GameManager::Instance();
  GameStats* stats = gm ? gm->stats() : nullptr;
  if (!gui || !stats) {
    eng::logError("the game-over panel needs GamePlayGUI and GameStats in the scene");
    return;
  }
  AdsManager::HideBannerAd();
  setCanvasOverlay();
  Coin2XBtn.setActive(true);
  saveMeBtn.setActive(true);
  setText(scoreText, std::to_string(gui->score));
  // HudController sets this static flag just before it reloads the scene, so the doubling lands on
  // the run that follows. Clearing it first makes it count for one opening: 120 coins become 240
  // once.
  if (GameManager::is2xEnabled) {
    GameManager::is2xEnabled = false;
    gui->coinsCollected = doubled(gui->coinsCollected);
  }
  setText(coinText, std::to_string(gui->coinsCollected));
  GameOverCallBack();
  setText(savemetotalCoinText, std::to_string(stats->CoinsCount()));

  // gm needs no check here, because stats was obtained through it. The count grows by one per
  // opening while Mission7 is locked; going from 4 to 5 unlocks the mission further down in the
  // same opening.
  if (store().getString("Mission7") == "locked" && gm->missionEightCounter <= 5) gm->missionEightCounter += 1;
  // Read after the 2x step, so coin missions are judged on the doubled count: 300 collected coins
  // become 600 and pass the 500 mark for Mission0.
  const int score = gui->score, coins = gui->coinsCollected;
  // The tests are independent, not a ladder: a score of 3000 unlocks Mission1 and Mission4 in the
  // same opening.
  if (score >= 1000) unlockIfLocked("Mission1");
  if (score >= 3000) unlockIfLocked("Mission4");
  if (coins >= 500) unlockIfLocked("Mission0");
  if (coins >= 1000) unlockIfLocked("Mission3");
  if (score >= 30000) unlockIfLocked("Mission9");
  if (coins >= 0 && gm->missionEightCounter >= 5) unlockIfLocked("Mission7");

  // WaitTimer disables this button for the last second of a countdown, so a later opening has to
  // enable it again.
  setInteractable(saveMeBtn, true);
  ShowScoreEvents();
  RewardAdAvailable();
}

// Sets up the continue offer: restarts the countdown, raises the price, picks between the offer
// and the rating prompt, and stores a beaten record. Without ScriptDontDestory the countdown still
// runs but the price and the panels are left as they were.
void GameOverPannel::GameOverCallBack() {
  Coin2XBtn.setActive(true);
  if (timerText.get()) timerText.get()->object().setActive(true);
  // An old countdown is stopped first; two running together would both write the timer text and
  // both choose a next panel.
  stopRoutine("WaitTimer");
  startRoutine("WaitTimer");
  ScriptDontDestory* keep = ScriptDontDestory::Instance();
  if (!keep) return;
  // The price doubles before it is shown. HudController::start sets it to 100, so the first
  // continue costs 200, the second 400, and so on up to the int limit.
  keep->saveMeCoins = doubled(keep->saveMeCoins);
  setText(saveCoinText, std::to_string(keep->saveMeCoins));
  if (GameManager* gm = GameManager::Instance())
    if (GameStats* stats = gm->stats()) showAffordable(saveMeBtn, stats->CoinsCount() >= keep->saveMeCoins);
  // Withdraws the mark of an earlier continue, so that SaveCallBack accepts a payment again and
  // WaitTimer acts when its time is up.
  saveMeCheck = false;
  // The prompt resets the counter to 0 and the increment below makes it 1, so four ordinary
  // openings, seen at 1, 2, 3 and 4, pass before the next prompt at 5.
  if (keep->rateUsCounter >= 5) {
    // Game time stays stopped until rateUsYesCallBack or rateUsNoCallBack sets the scale back to
    // 1; they also bring the continue offer back.
    eng::Engine::get().setTimeScale(0);
    rateUsPop.setActive(true);
    saveMePanel.setActive(false);
    keep->rateUsCounter = 0;
  } else {
    saveMePanel.setActive(true);
  }
  keep->rateUsCounter += 1;
  if (GamePlayGUI* gui = GamePlayGUI::instance()) {
    // Lets GamePlayGUI::update raise its record notice again if the run is continued.
    gui->oneTimeShowHighScoreText = false;
    // The record is stored now, before the countdown ends, and WaitTimer's choice of branch relies
    // on that.
    if (GameManager* gm = GameManager::Instance())
      if (GameStats* stats = gm->stats(); stats && gui->score > stats->HighScore()) stats->HighScore(gui->score);
  }
}

// Counts from 5 to 1 in one-second steps and then chooses the next screen. The references are
// looked up after the waits, so they reflect the scene as it is at the end of the countdown.
eng::Routine GameOverPannel::WaitTimer() {
  setText(timerText, "5");
  co_await eng::WaitSeconds{1};
  setText(timerText, "4");
  co_await eng::WaitSeconds{1};
  setText(timerText, "3");
  co_await eng::WaitSeconds{1};
  setText(timerText, "2");
  co_await eng::WaitSeconds{1};
  // The coin button stops answering after four seconds, so a payment cannot start in the final
  // second.
  setInteractable(saveMeBtn, false);
  setText(timerText, "1");
  co_await eng::WaitSeconds{1};
  // continueRun sets this flag at once, but PlayerSaveFunc stops this routine 0.3 seconds later;
  // the check covers a countdown that runs out in between.
  if (saveMeCheck) co_return;
  if (eng::Text* t = timerText.get()) t->object().setActive(false);
  GamePlayGUI* gui = GamePlayGUI::instance();
  GameManager* gm = GameManager::Instance();
  GameStats* stats = gm ? gm->stats() : nullptr;
  if (!gui || !stats) co_return;
  // GameOverCallBack has already stored a beaten record, so a new record shows up here as equal,
  // not greater. With a record of 1500, a score of 1200 goes to the final panel, while 1600 has
  // become the record and takes the other branch.
  if (gui->score < stats->HighScore()) {
    gameOverPanel.setActive(true);
    saveMePanel.setActive(false);
    invokeRepeating("RewardAdAvailable", 3, 5);
  } else {
    if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::HighScorePanel);
    if (SoundManager* sm = SoundManager::Instance()) {
      // The music is lowered under the record sound; gameOverPannelFunc brings it back to full
      // volume.
      if (auto* bgm = sm->BGM.get()) bgm->setVolume(0.2f);
      sm->Play_OneShot(sm->_highScoreSound);
    }
    invoke("gameOverPannelFunc", 4.5);
  }
}

// Ends the record branch 4.5 seconds after it began: the record menu pushed by WaitTimer is popped
// and the rating prompt takes its place with time stopped. Both inner panels stay hidden until the
// prompt is answered, when rateUsNoCallBack decides which one to show.
void GameOverPannel::gameOverPannelFunc() {
  eng::Engine::get().setTimeScale(0);
  rateUsPop.setActive(true);
  saveMePanel.setActive(false);
  gameOverPanel.setActive(false);
  if (MenuManager* mm = MenuManager::Instance()) mm->PopMenu();
  // A mask of -1 has every bit set, so the camera draws all layers again.
  if (auto* gpm = GamePlayManager::instance())
    if (eng::Object* cam = gpm->mainCamera.get())
      if (auto* c = cam->getComponent<eng::Camera>()) c->cullingMask = -1;
  setCanvasOverlay();
  if (SoundManager* sm = SoundManager::Instance())
    if (auto* bgm = sm->BGM.get()) bgm->setVolume(1.0f);
}

void GameOverPannel::RewardAdAvailable() {
  Coin2XBtn.setActive(true);
  saveMeBtn.setActive(true);
}

// Continues the run for coins. A balance equal to the price is enough: 200 coins pay a price of
// 200 and leave none.
void GameOverPannel::SaveCallBack() {
  GameManager* gm = GameManager::Instance();
  GameStats* stats = gm ? gm->stats() : nullptr;
  ScriptDontDestory* keep = ScriptDontDestory::Instance();
  if (!stats || !keep) return;
  if (stats->CoinsCount() < keep->saveMeCoins) {
    notEnoughCoin.setActive(true);
    // The notice is hidden again by name after one second; neither the balance nor the countdown
    // is touched.
    invoke("HidePopUp", 1);
    return;
  }
  // The panel stays up for 0.3 seconds after a payment, and a second tap in that time would
  // otherwise be charged as well.
  if (saveMeCheck) return;
  // The price is widened before its sign is turned, so the negation cannot overflow an int.
  stats->addCoins(-static_cast<long long>(keep->saveMeCoins));
  continueRun();
}

// Step 4 of a continue, shared by coins and video.
void GameOverPannel::continueRun() {
  AdsManager::HideBannerAd();
  if (PlayerScript* p = PlayerScript::instance()) {
    playClip(p->playerFBX, "Run");
    // Contacts are switched off so that the obstacle which ended the run does not end it again.
    // PlayerSaveFunc follows after 0.3 seconds and asks GamePlayManager to restore them 1.1
    // seconds after that.
    if (auto* cc = p->controller.get()) cc->detectCollisions = false;
  }
  // The state has to leave GameOver, because GamePlayManager::GameIsOver ignores hits while it is
  // set.
  Game::gameState = Game::GameState::Start;
  Game::gameState = Game::GameState::Playing;
  // Tells both WaitTimer and SaveCallBack that the continue has been granted.
  saveMeCheck = true;
  if (PlayerPowerManager* ppm = PlayerPowerManager::instance()) ppm->isUnicornRunPower = false;
  if (PlayerScript* p = PlayerScript::instance()) p->playerFBX.setActive(true);
  invoke("PlayerSaveFunc", 0.3);
}

// Reward 0 continues the run, reward 1 doubles the coins and restarts; other numbers do nothing.
// The reward follows the ad call directly, without looking at a result.
void GameOverPannel::RewardedBtnClick(int rewardNo) {
  if (rewardNo == 0) {
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    ContinioueInGameCallBack();
  } else if (rewardNo == 1) {
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    RewardAfterVideoForSave();
  }
}

// The video path to continueRun: it takes no coins and does not change the price.
void GameOverPannel::ContinioueInGameCallBack() {
  AdsManager::HideBannerAd();
  CustomAnalytics::logDesignEvent("Revived");
  continueRun();
}

// The restart is scheduled first, but its 3.5-second wait leaves time for the coins to be credited
// and shown before the scene reloads.
void GameOverPannel::RewardAfterVideoForSave() {
  OnNoClicked();
  doubleReward2xbtn();
}

// Second half of a continue, called by name from continueRun once the 0.3 seconds have passed.
void GameOverPannel::PlayerSaveFunc() {
  // The countdown must stop before the run resumes, or it could still open a panel over the game.
  stopRoutine("WaitTimer");
  if (GamePlayManager* gpm = GamePlayManager::instance()) {
    gpm->playerSaveParticle.setActive(true);
    gpm->player3.setActive(false);
  }
  if (MenuManager* mm = MenuManager::Instance()) {
    // HUDController is pushed last, after the pop and the purge, so that it is the menu in charge
    // of the continued run.
    mm->PopMenu();
    mm->PurgeNavigationStack();
    mm->PushMenu(GameState::HUDController);
  }
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_BGM(sm->bgm);
  if (GamePlayManager* gpm = GamePlayManager::instance()) gpm->PlayerColider();
}

void GameOverPannel::rewardedVideo2xbtn() {
  AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
  doubleReward2xbtn();
}

// Pays the 2x reward for both the button and the video path. The doubled count saturates at the
// int limit and is written to every label in coinsNumber.
void GameOverPannel::doubleReward2xbtn() {
  GamePlayGUI* gui = GamePlayGUI::instance();
  GameManager* gm = GameManager::Instance();
  GameStats* stats = gm ? gm->stats() : nullptr;
  if (!gui || !stats) return;
  Coin2XBtn.setActive(false);
  gui->coinsCollected = doubled(gui->coinsCollected);
  stats->addCoins(gui->coinsCollected);
  for (auto& t : coinsNumber) setText(t, std::to_string(gui->coinsCollected));
}

// Stopping the routine first means a repeated tap restarts the wait instead of leaving two reloads
// pending.
void GameOverPannel::OnNoClicked() {
  popup2x.setActive(false);
  stopRoutine("OnRestartAfterLoading");
  startRoutine("OnRestartAfterLoading");
}

eng::Routine GameOverPannel::OnRestartAfterLoading() {
  // Waits in real time, since the rating prompt may have left the time scale at 0.
  co_await eng::WaitRealSeconds{3.5f};
  eng::Engine::get().setTimeScale(1);
  GamePlayGUI* gui = GamePlayGUI::instance();
  GameManager* gm = GameManager::Instance();
  // Harmless when GameOverCallBack has already stored the record, as an equal score does not count
  // as greater.
  if (GameStats* stats = gm ? gm->stats() : nullptr; stats && gui && gui->score > stats->HighScore())
    stats->HighScore(gui->score);
  // Read by GamePlayManager::start after the reload: with it set, the new run starts at once
  // instead of waiting for the main menu.
  if (ScriptDontDestory* keep = ScriptDontDestory::Instance()) keep->checkFromGameOver = true;
  Game::gameState = Game::GameState::Playing;
  eng::Engine::get().reloadScene();
}

// Puts up the loading cover and logs the event; the reload itself is started by OnNoClicked.
void GameOverPannel::ReStart() {
  CustomAnalytics::logDesignEvent("Restart_" + std::to_string(ScriptDontDestory::count));
  Loading.setActive(true);
}

void GameOverPannel::HomeCallBack() {
  Loading.setActive(true);
  popup2x.setActive(false);
  stopRoutine("GotoNext");
  startRoutine("GotoNext");
}

// Unlike OnRestartAfterLoading it does not set checkFromGameOver, so the reloaded scene waits at
// the main menu.
eng::Routine GameOverPannel::GotoNext() {
  co_await eng::WaitRealSeconds{3.5f};
  eng::Engine::get().setTimeScale(1);
  eng::Engine::get().reloadScene();
}

// Opens the store page and then closes the prompt in the same way as a refusal, so the next panel
// is chosen in one place.
void GameOverPannel::rateUsYesCallBack() {
  eng::Engine::get().setTimeScale(1);
  eng::Engine::get().links().open(GameSettings::get().links.storePage);
  rateUsNoCallBack();
}

void GameOverPannel::rateUsNoCallBack() {
  eng::Engine::get().setTimeScale(1);
  rateUsPop.setActive(false);
  GameManager* gm = GameManager::Instance();
  // The prompt is raised from two places. After the record menu the countdown is over and the
  // final panel follows; from GameOverCallBack the continue offer is still open and is shown
  // again.
  if (gm && gm->previousState == GameState::HighScorePanel) {
    saveMePanel.setActive(false);
    gameOverPanel.setActive(true);
  } else {
    saveMePanel.setActive(true);
  }
}

void GameOverPannel::disableAdsPopUp() { videoAdsPopUp.setActive(false); }

void GameOverPannel::HidePopUp() { notEnoughCoin.setActive(false); }

// Returns the name of the first band whose limit lies above the score: 450 gives Above_Meter_500,
// and 500 itself moves on to Above_1000_Meter. The result points to a string literal, so the
// caller has nothing to free.
const char* GameOverPannel::scoreBandEvent(int score) {
  struct Band {
    int below;
    const char* name;
  };
  // Keep the limits in ascending order; the search stops at the first match, so a misplaced row
  // would hide the ones after it.
  static const Band kBands[] = {{300, "Above_Meter_300"},     {500, "Above_Meter_500"},     {1000, "Above_1000_Meter"},
                                {1500, "Above_1500_Meter"},   {2000, "Above_2000_Meter"},   {2500, "Above_2500_Meter"},
                                {3000, "Above_3000_Meter"},   {4000, "Above_4000_Meter"},   {5000, "Above_5000_Meter"},
                                {8000, "Above_8000_Meter"},   {10000, "Above_10000_Meter"}, {15000, "Above_15000_Meter"},
                                {20000, "Above_20000_Meter"}, {22000, "Above_22000_Meter"}, {24000, "Above_24000_Meter"},
                                {26000, "Above_26000_Meter"}, {28000, "Above_28000_Meter"}};
  for (const Band& b : kBands)
    if (score < b.below) return b.name;
  // Reached from 28000 upwards, the last limit in the table.
  return "Above_30000_Meter";
}

void GameOverPannel::ShowScoreEvents() {
  if (GamePlayGUI* gui = GamePlayGUI::instance()) CustomAnalytics::logDesignEvent(scoreBandEvent(gui->score));
}

// The strings are the names that invoke, invokeRepeating and startRoutine look up, for example
// "WaitTimer" and "PlayerSaveFunc", so renaming a step means changing it here and at its callers.
// saveMeCheck is run state and is not registered.
void GameOverPannel::describe(eng::TypeBuilder<GameOverPannel>& t) {
  t.base<BaseMenu>()
      .field("videoAdsPopUp", &GameOverPannel::videoAdsPopUp)
      .field("saveMePanel", &GameOverPannel::saveMePanel)
      .field("Coin2XBtn", &GameOverPannel::Coin2XBtn)
      .field("gameOverPanel", &GameOverPannel::gameOverPanel)
      .field("notEnoughCoin", &GameOverPannel::notEnoughCoin)
      .field("rateUsPop", &GameOverPannel::rateUsPop)
      .field("scoreText", &GameOverPannel::scoreText)
      .field("coinText", &GameOverPannel::coinText)
      .field("saveCoinText", &GameOverPannel::saveCoinText)
      .field("savemetotalCoinText", &GameOverPannel::savemetotalCoinText)
      .field("timerText", &GameOverPannel::timerText)
      .field("coinsNumber", &GameOverPannel::coinsNumber)
      .field("saveMeBtn", &GameOverPannel::saveMeBtn)
      .field("Loading", &GameOverPannel::Loading)
      .field("popup2x", &GameOverPannel::popup2x)
      .method("SaveCallBack", &GameOverPannel::SaveCallBack)
      .method("RewardedBtnClick", &GameOverPannel::RewardedBtnClick)
      .method("rewardedVideo2xbtn", &GameOverPannel::rewardedVideo2xbtn)
      .method("doubleReward2xbtn", &GameOverPannel::doubleReward2xbtn)
      .method("OnNoClicked", &GameOverPannel::OnNoClicked)
      .method("ReStart", &GameOverPannel::ReStart)
      .method("HomeCallBack", &GameOverPannel::HomeCallBack)
      .method("rateUsYesCallBack", &GameOverPannel::rateUsYesCallBack)
      .method("rateUsNoCallBack", &GameOverPannel::rateUsNoCallBack)
      .method("disableAdsPopUp", &GameOverPannel::disableAdsPopUp)
      .method("RewardAdAvailable", &GameOverPannel::RewardAdAvailable)
      .method("HidePopUp", &GameOverPannel::HidePopUp)
      .method("PlayerSaveFunc", &GameOverPannel::PlayerSaveFunc)
      .method("gameOverPannelFunc", &GameOverPannel::gameOverPannelFunc)
      .routine("WaitTimer", &GameOverPannel::WaitTimer)
      .routine("OnRestartAfterLoading", &GameOverPannel::OnRestartAfterLoading)
      .routine("GotoNext", &GameOverPannel::GotoNext);
}

}  // namespace game
