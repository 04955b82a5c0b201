/*
 * Controls the screen during a run: start() sets up the camera range, fog, music and pickup timer,
 * and the rest answers pause, home, restart, power-up bars and the unicorn save. Pausing stops
 * game time, so the routines that leave the run wait in real seconds and restore the time scale
 * before reloading. Home and restart both store a beaten record; restart also sets the flag that
 * makes GamePlayManager start the next run directly. Timed steps are invoked by the names
 * registered in describe().
 */
#include "game/ui/hud/HudController.h"

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/core/ScriptDontDestory.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/RunAccess.h"
#include "game/progression/_DailyChallengeManager.h"
#include "game/track/PickupPool.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/Timer.h"

namespace game {

namespace {
constexpr float kRunFarClip = 220;
constexpr float kFogStart = 123.2f;
constexpr float kFogEnd = 181.4f;
constexpr double kFogDelaySeconds = 1.5;
constexpr double kFogRetrySeconds = 15;
constexpr double kFirstPickupSeconds = 3;
constexpr double kPickupIntervalSeconds = 15;
constexpr float kPickupAheadDistance = 200;
constexpr float kLetterHeight = 0.1f;
constexpr float kPowerUpHeight = -1.2f;
constexpr double kStockBadgeSeconds = 2.3;
constexpr double kContactsBackAfterSaveSeconds = 1;
constexpr float kHomeWaitRealSeconds = 5;
constexpr float kRestartWaitRealSeconds = 4.5f;
constexpr int kSaveMeStartPrice = 100;

// The bar drains all work alike: a drained bar hides its container, else it shows it
// and lowers the fill.
void drain(eng::Image* bar, const eng::ObjRef& container, float value) {
  // bar() returns null for a slot that does not exist, so a missing bar is ignored here instead of
  // in each caller.
  if (!bar) return;
  // The fill is tested before it is lowered, so a bar that sinks to 0.01 or less stays visible
  // until the next call. Refilling it makes the next call show the container again.
  if (bar->fillAmount <= 0.01f) {
    container.setActive(false);
    return;
  }
  if (!container.activeSelf()) container.setActive(true);
  bar->setFill(bar->fillAmount - value);
}

// Called before a reload, while GamePlayGUI still holds the score of the run.
void storeHighScoreIfBeaten() {
  GamePlayGUI* gui = GamePlayGUI::instance();
  GameStats* stats = run::stats();
  if (gui && stats && gui->score > stats->HighScore()) stats->HighScore(gui->score);
}
}  // namespace

void HudController::start() {
  AdsManager::HideBannerAd();
  Game::gameState = Game::GameState::Start;
  Game::gameState = Game::GameState::Playing;
  // GameOverPannel doubles the price before showing it, so a start of 100 makes the first continue
  // cost 200.
  if (ScriptDontDestory* keep = ScriptDontDestory::Instance()) keep->saveMeCoins = kSaveMeStartPrice;
  GamePlayManager* gpm = GamePlayManager::instance();
  if (eng::Object* c = gpm ? gpm->mainCanvas.get() : nullptr)
    if (auto* canvas = c->getComponent<eng::Canvas>()) canvas->renderMode = eng::RenderMode::ScreenSpaceOverlay;
  run::setFarClip(kRunFarClip);
  // FogEnable cancels this repeat on its first call, so the fog comes in once, 1.5 seconds into
  // the run.
  invokeRepeating("FogEnable", kFogDelaySeconds, kFogRetrySeconds);
  run::setChannelVolume(run::Channel::BGM, 0.8f);
  // The first pickup is placed after 3 seconds and the next ones at 18, 33 and so on in game time.
  invokeRepeating("PowerUpCreate", kFirstPickupSeconds, kPickupIntervalSeconds);
  prewarmPickups();
}

// Every pickup the spawner may place is copied now, so that placing one later copies nothing.
void HudController::prewarmPickups() {
  PickupPool* pool = PickupPool::instance();
  if (!pool) return;
  if (const std::vector<eng::ObjRef>* powerUps = run::powerUpTemplates())
    for (const eng::ObjRef& t : *powerUps)
      if (const eng::Object* original = t.get()) pool->Prewarm(*original);
  // Letters are prepared just for an unfinished challenge; a completed one has no more to place.
  if (_DailyChallengeManager* challenge = _DailyChallengeManager::Instance())
    if (!challenge->isChallengeComplete)
      for (const eng::ObjRef& t : challenge->word.CollectableAlphabets)
        if (const eng::Object* original = t.get()) pool->Prewarm(*original);
}

// Sets the opening fog range; GamePlayGUI's difficulty steps later pull it closer.
void HudController::FogEnable() {
  auto& r = eng::Engine::get().render();
  r.fog = true;
  r.fogStartDistance = kFogStart;
  r.fogEndDistance = kFogEnd;
  if (r.fog) cancelInvoke("FogEnable");
}

// Places one pickup on a random lane. A challenge letter takes precedence over a power-up, and
// without lanes or templates this turn is skipped.
void HudController::PowerUpCreate() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->lanePositions.empty()) return;
  // The size works as an exclusive upper bound: three lanes give an index from 0 to 2.
  int lane = eng::rng().range(0, static_cast<int>(gm->lanePositions.size()));
  float x = gm->lanePositions[static_cast<size_t>(lane)];
  eng::Camera* cam = run::mainCamera();
  // Measured from the camera, or from z = 0 without one. At 200 units ahead the spot lies beyond
  // the fog's end at 181.4, so the pickup does not visibly pop in.
  float z = (cam ? cam->transform().position().z : 0.0f) + kPickupAheadDistance;
  if (_DailyChallengeManager* challenge = _DailyChallengeManager::Instance())
    if (eng::Object* letter = challenge->GetAlphabet()) {
      // The letter object itself is moved into place, whereas a power-up is spawned from its
      // template through the pool.
      letter->transform().setPosition({x, kLetterHeight, z});
      return;
    }
  const std::vector<eng::ObjRef>* powerUps = run::powerUpTemplates();
  if (!powerUps || powerUps->empty()) return;
  int pick = eng::rng().range(0, static_cast<int>(powerUps->size()));
  // An empty entry in the list places nothing; the next attempt comes 15 seconds later.
  if (eng::Object* original = (*powerUps)[static_cast<size_t>(pick)].get())
    PickupPool::Spawn(*original, {x, kPowerUpHeight, z}, eng::Quat::identity());
}

// The slot is checked against the list filled in the scene, so a short list yields null, which
// drain ignores.
eng::Image* HudController::bar(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= fillBar.size()) return nullptr;
  return fillBar[static_cast<size_t>(slot)].get();
}

// An out-of-range slot gives an empty reference in place of reading past the end of the list.
eng::ObjRef HudController::container(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= powerUp.size()) return {};
  return powerUp[static_cast<size_t>(slot)];
}

// The slot numbers index fillBar and powerUp alike, so both lists must keep the same order: 0
// magnet, 2 double coins, 3 flying. The double-tap bar has its own fields and uses no slot.
void HudController::ShowMagnetPowerUpBar(float value) { drain(bar(0), container(0), value); }
void HudController::ShowDoubleCoinsPowerUpBar(float value) { drain(bar(2), container(2), value); }
void HudController::ShowFlyingPowerUpBar(float value) { drain(bar(3), container(3), value); }
void HudController::ShowDoubleTapPowerUpBar(float value) { drain(doubleTapPowerBar.get(), doubleTapPower, value); }

// Saves the runner from a hit without opening the game-over panel. Contacts go off before the run
// resumes and come back one second later through PlayerCollider, so the same obstacle cannot hit
// again at once.
void HudController::DoubleTapSavePlayer() {
  run::playOnModel("Run");
  run::setRunnerContacts(false);
  // The state waits at Start when there is a Timer to run; without one, StartGame sets Playing
  // right away.
  Game::gameState = Game::GameState::Start;
  if (Timer* t = Timer::time())
    t->StartTimer();
  else if (GamePlayManager* gpm = GamePlayManager::instance())
    gpm->StartGame();
  if (PlayerPowerManager* power = PlayerPowerManager::instance()) power->isUnicornRunPower = false;
  run::showModel(true);
  run::playOneShot(&SoundManager::unicornPowerUpSound);  // the save is heard as the start was
  run::unicornRunEndedBySave();
  invoke("PlayerCollider", kContactsBackAfterSaveSeconds);
}

void HudController::PlayerCollider() { run::setRunnerContacts(true); }

void HudController::DoubleTapBuyerPopUpActive() {
  // The badge is not raised over the pause panel.
  if (pausePanel.activeSelf()) return;
  numberofUnicornIcon.setActive(true);
  // Hidden by name after 2.3 seconds, whether or not the stock number could be written.
  invoke("HideDoubleTapIcon", kStockBadgeSeconds);
  if (eng::Text* t = unicronPurchaseNo.get())
    if (GameStats* stats = run::stats()) t->text = std::to_string(stats->UnicornPurchase());
}

void HudController::HideDoubleTapIcon() { numberofUnicornIcon.setActive(false); }

// Also called by onApplicationPause, so it must work without a button press. It sets up the panel
// first and stops game time last.
void HudController::PauseCallBack() {
  AdsManager::HideBannerAd();
  pausePanel.setActive(true);
  PlayerPowerManager* power = PlayerPowerManager::instance();
  // The jetpack sound plays on the looping channel and would go on under the pause panel, since
  // stopping game time is a separate matter from stopping a sound.
  if (power && power->isJetpackEnabled) run::stopChannel(run::Channel::OtherLoop);
  if (_DailyChallengeManager* challenge = _DailyChallengeManager::Instance()) {
    bool complete = challenge->isChallengeComplete;
    // One of the two is shown: the word while the challenge is open, the timer once it is
    // complete.
    wordPannel.setActive(!complete);
    pauseTimer.setActive(complete);
    // A run started from the main menu began after the challenge drew its letters, so the
    // pause panel's are drawn here.
    challenge->drawLetters(true);
  }
  eng::Engine::get().setTimeScale(0);
}

// A call or the home button interrupts the phone: a run in play pauses itself, as if the
// player had pressed pause, and waits for them to resume.
void HudController::onApplicationPause(bool paused) {
  // Coming back to the app does nothing here, so the run stays paused until the player resumes. A
  // run that is not in play or is already paused is left alone.
  if (!paused || Game::gameState != Game::GameState::Playing || pausePanel.activeSelf()) return;
  GameManager* gm = GameManager::Instance();
  // With another menu in front, such as the game-over panel, the pause panel would open over it.
  if (!gm || gm->currentState != GameState::HUDController) return;
  PauseCallBack();
}

void HudController::ResumeCallBack() {
  AdsManager::HideBannerAd();
  eng::Engine::get().setTimeScale(1);
  pausePanel.setActive(false);
}

// Covers the screen at once and leaves the reload to AfterLoadingHome, five real seconds later.
void HudController::HomeCallBack() {
  Loading.setActive(true);
  popup2x.setActive(false);
  AdsManager::HideBannerAd();
  startRoutine("AfterLoadingHome");
}

eng::Routine HudController::AfterLoadingHome() {
  // The pause panel has stopped game time, so this wait is counted in real seconds.
  co_await eng::WaitRealSeconds{kHomeWaitRealSeconds};
  storeHighScoreIfBeaten();
  // The scale is restored before the reload so that the new scene does not begin with time
  // stopped.
  eng::Engine::get().setTimeScale(1);
  eng::Engine::get().reloadScene();
}

// Shows the loading cover; the restart itself is scheduled by OnNoClicked.
void HudController::ReStart() { Loading.setActive(true); }

void HudController::OnNoClicked() {
  popup2x.setActive(false);
  // One reload however the offer was answered (its video reward also lands here).
  stopRoutine("AfterLoadingRestart");
  startRoutine("AfterLoadingRestart");
}

eng::Routine HudController::AfterLoadingRestart() {
  co_await eng::WaitRealSeconds{kRestartWaitRealSeconds};
  eng::Engine::get().setTimeScale(1);
  storeHighScoreIfBeaten();
  Game::gameState = Game::GameState::Playing;
  // Must be set before the reload, since GamePlayManager::start reads it in the new scene to skip
  // the main menu. AfterLoadingHome leaves it out for that reason.
  if (ScriptDontDestory* keep = ScriptDontDestory::Instance()) keep->checkFromGameOver = true;
  eng::Engine::get().reloadScene();
}

void HudController::Open2xOffer() { popup2x.setActive(true); }

void HudController::RewardedBtnClick2x() {
  AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
  // The reward does not wait for the ad's outcome.
  RewardedAfterVideoBtnClick2x();
}

// Grants the 2x offer for the next run: the flag is static, so it outlives the reload that
// OnNoClicked schedules, and GameOverPannel::opening uses it up by doubling that run's coins.
void HudController::RewardedAfterVideoBtnClick2x() {
  popup2x.setActive(false);
  GameManager::is2xEnabled = true;
  OnNoClicked();
}

// Does nothing when the badge is missing or carries no TweenAlpha.
void HudController::BlinkNumberOfUnicorns() {
  if (eng::Object* badge = numberofUnicornIcon.get())
    if (auto* tween = badge->getComponent<eng::TweenAlpha>()) tween->playForward();
}

void HudController::HideNumberofUnicorn() { numberofUnicornIcon.setActive(false); }

void HudController::DisableDoubleTapIcon() { doubleTapGamePlayIcon.setActive(false); }

// FogEnable, PowerUpCreate, PlayerCollider, HideDoubleTapIcon and the two routines are started by
// these strings, so a name changed here must change at the call too.
void HudController::describe(eng::TypeBuilder<HudController>& t) {
  t.base<BaseMenu>()
      .field("fillBar", &HudController::fillBar)
      .field("doubleTapPowerBar", &HudController::doubleTapPowerBar)
      .field("doubleTapPower", &HudController::doubleTapPower)
      .field("doubleTapSpriteAnim", &HudController::doubleTapSpriteAnim)
      .field("text2x", &HudController::text2x)
      .field("magnetText", &HudController::magnetText)
      .field("pausePanel", &HudController::pausePanel)
      .field("doubleTapGamePlayIcon", &HudController::doubleTapGamePlayIcon)
      .field("numberofUnicornIcon", &HudController::numberofUnicornIcon)
      .field("dailyChallengePopUp", &HudController::dailyChallengePopUp)
      .field("powerUp", &HudController::powerUp)
      .field("pauseTimer", &HudController::pauseTimer)
      .field("wordPannel", &HudController::wordPannel)
      .field("unicronPurchaseNo", &HudController::unicronPurchaseNo)
      .field("Loading", &HudController::Loading)
      .field("popup2x", &HudController::popup2x)
      .method("ShowMagnetPowerUpBar", &HudController::ShowMagnetPowerUpBar)
      .method("ShowDoubleCoinsPowerUpBar", &HudController::ShowDoubleCoinsPowerUpBar)
      .method("ShowFlyingPowerUpBar", &HudController::ShowFlyingPowerUpBar)
      .method("ShowDoubleTapPowerUpBar", &HudController::ShowDoubleTapPowerUpBar)
      .method("DoubleTapSavePlayer", &HudController::DoubleTapSavePlayer)
      .method("DoubleTapBuyerPopUpActive", &HudController::DoubleTapBuyerPopUpActive)
      .method("PauseCallBack", &HudController::PauseCallBack)
      .method("ResumeCallBack", &HudController::ResumeCallBack)
      .method("HomeCallBack", &HudController::HomeCallBack)
      .method("ReStart", &HudController::ReStart)
      .method("OnNoClicked", &HudController::OnNoClicked)
      .method("RewardedBtnClick2x", &HudController::RewardedBtnClick2x)
      .method("RewardedAfterVideoBtnClick2x", &HudController::RewardedAfterVideoBtnClick2x)
      .method("BlinkNumberOfUnicorns", &HudController::BlinkNumberOfUnicorns)
      .method("HideNumberofUnicorn", &HudController::HideNumberofUnicorn)
      .method("DisableDoubleTapIcon", &HudController::DisableDoubleTapIcon)
      .method("Open2xOffer", &HudController::Open2xOffer)
      .method("FogEnable", &HudController::FogEnable)
      .method("PowerUpCreate", &HudController::PowerUpCreate)
      .method("PlayerCollider", &HudController::PlayerCollider)
      .method("HideDoubleTapIcon", &HudController::HideDoubleTapIcon)
      .routine("AfterLoadingHome", &HudController::AfterLoadingHome)
      .routine("AfterLoadingRestart", &HudController::AfterLoadingRestart);
}

}  // namespace game
