/*
 * Refreshes the main menu from stored game state when it opens, and turns button presses into menu
 * pushes, popups and run starts. onEnable and start both lead to menuStart, which reads GameStats,
 * the settings store and the scene-surviving holder. A run starts in steps: PlayButtonClicked puts
 * up the overlay, GotoGamePlay schedules a delayed call, and HideBannerAds starts the run if the
 * main menu is still the current state. The sound setting lives in _soundOn, the icon, the channel
 * mutes and a stored string, so a change has to keep the four in step.
 */
#include "game/ui/screens/MainMenuScreen.h"

#include <climits>

#include "engine/audio/audio_source.h"
#include "engine/core/links.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomAnalytics.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/GameStats.h"
#include "game/core/ScriptDontDestory.h"
#include "game/track/PlatformManager.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/FrontEndFlags.h"
#include "game/ui/widgets_util.h"

namespace game {

namespace {
// Scale tweens on a button object, for the pulses.
eng::TweenScale* pulseOf(const eng::ObjRef& o) {
  // Null when the reference is empty or the object carries no scale tween, so callers must test
  // the result.
  eng::Object* obj = o.get();
  return obj ? obj->getComponent<eng::TweenScale>() : nullptr;
}
}  // namespace

// The flags sit as a component on the ScriptDontDestory object; null means that either the holder
// or the component is absent.
FrontEndFlags* FrontEndFlags::find() {
  ScriptDontDestory* holder = ScriptDontDestory::Instance();
  return holder ? holder->object().getComponent<FrontEndFlags>() : nullptr;
}

void MainMenuScreen::onEnable() {
  // The menu manager wakes every menu once at scene start; only a real push opens it.
  // The first opening waits for start, after the scene's other starts.
  if (started() && isOpening()) menuStart();
}

void MainMenuScreen::start() {
  if (isOpening()) menuStart();
}

// Applies one mute state to the three channels, skipping a channel that is not set. The stored
// setting and the icon are left to the caller.
void MainMenuScreen::setSoundChannels(bool muted) {
  SoundManager* sm = SoundManager::Instance();
  if (!sm) return;
  for (auto* ch : {sm->oneshot.get(), sm->otherLoop.get(), sm->BGM.get()})
    if (ch) ch->setMute(muted);
}

void MainMenuScreen::menuStart() {
  // On the first opening in a launch the character selection is pushed at once, and the rest of
  // this method still runs beneath it. The flag is set before the push, so an opening of this menu
  // caused by the push could not push again. Without a flags component nothing is pushed.
  if (FrontEndFlags* flags = FrontEndFlags::find(); flags && !flags->isCharcterSelectOpen) {
    flags->isCharcterSelectOpen = true;
    if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::CharacterSelection);
  }
  AdsManager::HideBannerAd();
  CustomAnalytics::logDesignEvent("MainMenu");
  auto& store = eng::Engine::get().store();
  // The popup is set both ways, so it is also hidden here once consent is stored; an absent entry
  // counts as 0 and shows it.
  GDPRPopup.setActive(store.getInt("GDRPEnable", 0) == 0);

  GameStats* st = GameManager::liveStats();
  if (!playerSelect.empty()) playerSelect[0].setActive(true);
  if (st) {
    int sel = st->PlayerSelect();
    // The sign test must come before the cast, since a negative index would turn into a huge
    // size_t. With three textures, 0 to 2 are accepted, while -1 and 3 only log the warning.
    if (sel >= 0 && static_cast<size_t>(sel) < bodyTexture.size())
      eng::materials().get(CurrentPlayerActive).mainTexture = bodyTexture[static_cast<size_t>(sel)];
    else
      eng::logWarning("the stored character ", sel, " has no body texture on the main menu; the dress is unchanged");
  }

  SoundManager* sm = SoundManager::Instance();
  if (sm)
    if (auto* loop = sm->otherLoop.get()) loop->stop();
  if (st) setText(highScoretext, std::to_string(st->HighScore()));
  if (sm) {
    sm->Play_BGM(sm->bgm);
    if (auto* bgm = sm->BGM.get()) bgm->setVolume(0.4f);
  }
  // Only the exact string "False" mutes; any other value leaves the sound state as it is, and
  // _soundOn starts out true. This comes after the music has been started, so the mute covers it
  // as well.
  if (st && st->IsSoundOn() == "False") {
    if (auto* img = _SoundImage.get()) img->sprite = _SoundOffSprite;
    _soundOn = false;
    setSoundChannels(true);
  }

  auto& render = eng::Engine::get().render();
  if (eng::Camera* cam = render.mainCamera()) cam->farClipPlane = 10000;
  render.fog = false;

  if (st) {
    setText(unicornPurchaseNo, std::to_string(st->UnicornPurchase()));
    // Despite the list's name, slot 0 shows the coin balance and slot 1 the high score. The size
    // tests let a scene supply one label or none.
    if (!lifeTimecoins.empty()) setText(lifeTimecoins[0], std::to_string(st->CoinsCount()));
    if (lifeTimecoins.size() > 1) setText(lifeTimecoins[1], std::to_string(st->HighScore()));
  }

  ScriptDontDestory* keep = ScriptDontDestory::Instance();
  if (eng::TweenScale* pulse = pulseOf(dailyChallengeBtn)) {
    if (keep && keep->isDailyTaskComplete) {
      pulse->setEnabled(true);
      pulse->playForward();
    }
    // This test comes after the one above so that it wins: at 2 the pulse ends up disabled even
    // when the daily task is complete.
    if (st && st->RewardDailyChallenge() == 2) pulse->setEnabled(false);
  }

  eng::TweenScale* missionPulse = pulseOf(missionBtn);
  // Reads ten entries, "Mission0" to "Mission9". A status other than the two strings tested leaves
  // the pulse and the splash untouched.
  for (int i = 0; i <= 9; ++i) {
    std::string status = store.getString("Mission" + std::to_string(i));
    if (status == "Unlocked") {
      if (missionPulse) missionPulse->setEnabled(true);
      missionCompleteSplash.setActive(true);
      if (missionPulse) missionPulse->playForward();
    } else if (status == "Completed") {
      if (missionPulse) missionPulse->setEnabled(false);
      missionCompleteSplash.setActive(false);
    }
  }
}

void MainMenuScreen::PlayButtonClicked() {
  AdsManager::HideBannerAd();
  Loading.setActive(true);
}

// Closes the 2x offer and schedules the run start by method name. The delay leaves time for the
// current state to change, which is why HideBannerAds checks it again.
void MainMenuScreen::GotoGamePlay() {
  popup2x.setActive(false);
  invoke("HideBannerAds", 4);
}

// Despite its name, this is the step that starts the run: it hides the menu items, plays the
// click, starts the platforms, shows the player and pushes the HUD. A missing manager skips only
// its own step, except GameManager, without which no run starts.
void MainMenuScreen::HideBannerAds() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->currentState != GameState::MainMenu) {
    // No run follows, so the overlay must not stay up over a menu that waits for a click.
    Loading.setActive(false);
    return;
  }
  mainitmes.setActive(false);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_OneShot(sm->_buttonClickSound);
  if (PlatformManager* pm = PlatformManager::instance()) pm->gameStartFunction();
  if (GamePlayManager* gpm = GamePlayManager::instance()) gpm->player.setActive(true);
  if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::HUDController);
}

void MainMenuScreen::closePlayOffer() {
  // Backing out of the offer backs out of the run start it belongs to.
  popup2x.setActive(false);
  Loading.setActive(false);
}

void MainMenuScreen::RewardedBtnClick2x() {
  AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
  RewardedAfterVideoBtnClick2x();
}

void MainMenuScreen::RewardedAfterVideoBtnClick2x() {
  popup2x.setActive(false);
  // A static flag, set before GotoGamePlay so that it is already in place when the delayed run
  // start fires.
  GameManager::is2xEnabled = true;
  GotoGamePlay();
}

void MainMenuScreen::RewardedBtnClick() {
  AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
  RewardAfterVideo();
}

void MainMenuScreen::RewardAfterVideo() {
  GameStats* st = GameManager::liveStats();
  if (!st) return;
  st->addCoins(200);
  // The label is filled from CoinsCount() again rather than by adding 200 to the shown text, so it
  // follows the stored balance.
  if (!lifeTimecoins.empty()) setText(lifeTimecoins[0], std::to_string(st->CoinsCount()));
}

void MainMenuScreen::StoreCallBack() {
  if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::STORE);
}
void MainMenuScreen::CharacterSelectCallBack() {
  if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::CharacterSelection);
}
void MainMenuScreen::MissionsBtnCallBack() {
  if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::MissionsPanel);
}
void MainMenuScreen::DailyChallengeBtnCallBack() {
  if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::DailyChallengePannel);
}

void MainMenuScreen::DoubleTapPowerCallBack() {
  doulbeTapClick.setActive(true);
  GameStats* st = GameManager::liveStats();
  // The threshold is inclusive: 300 coins show the buy button, 299 the store button. Missing stats
  // count as not affordable, and exactly one of the two buttons is switched on. No coins are spent
  // here.
  bool affordable = st && st->CoinsCount() >= 300;
  doulbeBuyerBtn.setActive(affordable);
  doubleTapStoreBtn.setActive(!affordable);
}

void MainMenuScreen::DoubleTapStoreBtnCallBack() { doulbeTapClick.setActive(false); }

void MainMenuScreen::MenuBtnCallBack() {
  // One flag covers the whole list, so the buttons move together: forward on the first press, in
  // reverse on the second. Empty references are skipped.
  for (auto& t : btns)
    if (eng::TweenPosition* tw = t.get()) isOn ? tw->playReverse() : tw->playForward();
  isOn = !isOn;
}

// Flips the sound on _soundOn, not on the stored value, so the button still works without live
// stats; the choice is then just not stored. The strings written must match the "False" that
// menuStart compares with.
void MainMenuScreen::Sound() {
  GameStats* st = GameManager::liveStats();
  if (_soundOn) {
    _soundOn = false;
    if (auto* img = _SoundImage.get()) img->sprite = _SoundOffSprite;
    setSoundChannels(true);
    if (st) st->IsSoundOn("False");
  } else {
    setSoundChannels(false);
    if (auto* img = _SoundImage.get()) img->sprite = _SoundOnSprite;
    _soundOn = true;
    if (st) st->IsSoundOn("True");
  }
}

void MainMenuScreen::LikeBtnCallBack() { eng::Engine::get().links().open(GameSettings::get().links.storePage); }
void MainMenuScreen::MoreGamesBtnCallBack() {
  eng::Engine::get().links().open(GameSettings::get().links.developerPage);
}

void MainMenuScreen::OnWithdrawButtonClicked() { SettingsPopup.setActive(true); }

// Puts the consent popup back to its first step before it is used again, because an earlier accept
// may have left the buttons hidden and the follow-up objects showing.
void MainMenuScreen::OnSettingsYesClicked() {
  SettingsPopup.setActive(false);
  GDPRPopup.setActive(true);
  AccetptButton.setActive(true);
  OkButton.setActive(true);
  AfterAccetpt.setActive(false);
  AfterOk.setActive(false);
}

void MainMenuScreen::OnSettingsNoClicked() { SettingsPopup.setActive(false); }

void MainMenuScreen::disableAdsPopUp() { videoAdsPopUp.setActive(false); }

// The strings are the names by which members are reached from outside the code. "HideBannerAds" is
// also the string GotoGamePlay passes to invoke, so the two must change together. isOn and
// _soundOn are left out and begin at their defaults.
void MainMenuScreen::describe(eng::TypeBuilder<MainMenuScreen>& t) {
  t.base<BaseMenu>()
      .field("lifeTimecoins", &MainMenuScreen::lifeTimecoins)
      .field("btns", &MainMenuScreen::btns)
      .field("_SoundImage", &MainMenuScreen::_SoundImage)
      .field("_SoundOffSprite", &MainMenuScreen::_SoundOffSprite)
      .field("_SoundOnSprite", &MainMenuScreen::_SoundOnSprite)
      .field("mainitmes", &MainMenuScreen::mainitmes)
      .field("highScoretext", &MainMenuScreen::highScoretext)
      .field("videoAdsPopUp", &MainMenuScreen::videoAdsPopUp)
      .field("playerSelect", &MainMenuScreen::playerSelect)
      .field("doulbeTapClick", &MainMenuScreen::doulbeTapClick)
      .field("doulbeBuyerBtn", &MainMenuScreen::doulbeBuyerBtn)
      .field("doubleTapStoreBtn", &MainMenuScreen::doubleTapStoreBtn)
      .field("missionBtn", &MainMenuScreen::missionBtn)
      .field("dailyChallengeBtn", &MainMenuScreen::dailyChallengeBtn)
      .field("missionCompleteSplash", &MainMenuScreen::missionCompleteSplash)
      .field("doneParticle", &MainMenuScreen::doneParticle)
      .field("unicornPurchaseNo", &MainMenuScreen::unicornPurchaseNo)
      .field("CurrentPlayerActive", &MainMenuScreen::CurrentPlayerActive)
      .field("bodyTexture", &MainMenuScreen::bodyTexture)
      .field("SettingsPopup", &MainMenuScreen::SettingsPopup)
      .field("GDPRPopup", &MainMenuScreen::GDPRPopup)
      .field("AccetptButton", &MainMenuScreen::AccetptButton)
      .field("AfterAccetpt", &MainMenuScreen::AfterAccetpt)
      .field("OkButton", &MainMenuScreen::OkButton)
      .field("AfterOk", &MainMenuScreen::AfterOk)
      .field("Loading", &MainMenuScreen::Loading)
      .field("popup2x", &MainMenuScreen::popup2x)
      .method("PlayButtonClicked", &MainMenuScreen::PlayButtonClicked)
      .method("GotoGamePlay", &MainMenuScreen::GotoGamePlay)
      .method("closePlayOffer", &MainMenuScreen::closePlayOffer)
      .method("HideBannerAds", &MainMenuScreen::HideBannerAds)
      .method("RewardedBtnClick2x", &MainMenuScreen::RewardedBtnClick2x)
      .method("RewardedAfterVideoBtnClick2x", &MainMenuScreen::RewardedAfterVideoBtnClick2x)
      .method("RewardedBtnClick", &MainMenuScreen::RewardedBtnClick)
      .method("RewardAfterVideo", &MainMenuScreen::RewardAfterVideo)
      .method("StoreCallBack", &MainMenuScreen::StoreCallBack)
      .method("CharacterSelectCallBack", &MainMenuScreen::CharacterSelectCallBack)
      .method("MissionsBtnCallBack", &MainMenuScreen::MissionsBtnCallBack)
      .method("DailyChallengeBtnCallBack", &MainMenuScreen::DailyChallengeBtnCallBack)
      .method("DoubleTapPowerCallBack", &MainMenuScreen::DoubleTapPowerCallBack)
      .method("DoubleTapStoreBtnCallBack", &MainMenuScreen::DoubleTapStoreBtnCallBack)
      .method("MenuBtnCallBack", &MainMenuScreen::MenuBtnCallBack)
      .method("Sound", &MainMenuScreen::Sound)
      .method("LikeBtnCallBack", &MainMenuScreen::LikeBtnCallBack)
      .method("MoreGamesBtnCallBack", &MainMenuScreen::MoreGamesBtnCallBack)
      .method("OnWithdrawButtonClicked", &MainMenuScreen::OnWithdrawButtonClicked)
      .method("OnSettingsYesClicked", &MainMenuScreen::OnSettingsYesClicked)
      .method("OnSettingsNoClicked", &MainMenuScreen::OnSettingsNoClicked)
      .method("disableAdsPopUp", &MainMenuScreen::disableAdsPopUp)
      .method("LeaderBordCall", &MainMenuScreen::LeaderBordCall);
}

}  // namespace game
