#include "game/progression/DailyMissionPanelScript.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/progression/_DailyChallengeManager.h"
#include "game/ui/navigation/MenuManager.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "game/ui/widgets_util.h"

namespace game {

// The menu manager wakes every menu once at scene start; only a real push opens the screen.
void DailyMissionPanelScript::start() {
  if (isOpening()) open();
}

void DailyMissionPanelScript::onEnable() {
  if (started() && isOpening()) open();
}

void DailyMissionPanelScript::open() {
  GameStats* st = GameManager::liveStats();
  if (st && st->GetRewardDailyChallenge() > 7) st->GetRewardDailyChallenge(0);
  _DailyChallengeManager* daily = _DailyChallengeManager::Instance();
  if (daily) daily->Init_Challenge();
  int claim = st ? st->RewardDailyChallenge() : 0;
  if (claim == 0) setLocked(true);
  if (claim == 1) setLocked(false);
  if (claim == 2) RewardGain();
  // The screen is reached from the main menu, long after the manager started: it draws
  // the word, the amount and the ticks each time it opens.
  if (daily) {
    daily->Initialize_Challenge_Data();
    daily->panelChoice();
    daily->ShowCoins();
  }
}

void DailyMissionPanelScript::rewardBtnClick() {
  GameStats* st = GameManager::liveStats();
  if (!st) return;
  // Only a complete, unclaimed word pays; a second click (or a stale button) pays nothing.
  if (st->RewardDailyChallenge() != 1) {
    eng::logWarning("rewardBtnClick: today's reward is ",
                    st->RewardDailyChallenge() == 2 ? "already collected" : "not earned yet", "; nothing paid");
    return;
  }
  st->addCoins(dailyRewardForStep(st->GetRewardDailyChallenge()));
  st->RewardDailyChallenge(2);
  rewardBtn.setActive(false);
  if (MainMenuScreen* menu = MainMenuScreen::Instance()) {
    if (!menu->lifeTimecoins.empty()) setText(menu->lifeTimecoins[0], std::to_string(st->CoinsCount()));
    menu->doneParticle.setActive(true);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_OneShot(sound->alphabetSound);
  invoke("DisalbeParticle", 1.0);
}

void DailyMissionPanelScript::DisalbeParticle() {
  if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->doneParticle.setActive(false);
  // Closed by hand within the second: the player is already back on the main menu.
  GameManager* gm = GameManager::Instance();
  if (gm && gm->currentState == GameState::DailyChallengePannel) CloseDailyChallengeBtn();
}

void DailyMissionPanelScript::CloseDailyChallengeBtn() {
  MenuManager* mm = MenuManager::Instance();
  if (!mm) return;
  mm->PopMenu();
  mm->PushMenu(GameState::MainMenu);
}

void DailyMissionPanelScript::RewardGain() { rewardBtn.setActive(false); }

void DailyMissionPanelScript::setLocked(bool locked) {
  lockbtn.setActive(locked);
  setInteractable(rewardBtn, !locked);
}

void DailyMissionPanelScript::describe(eng::TypeBuilder<DailyMissionPanelScript>& t) {
  t.base<BaseMenu>()
      .field("lockbtn", &DailyMissionPanelScript::lockbtn)
      .field("rewardBtn", &DailyMissionPanelScript::rewardBtn)
      .field("rewardText", &DailyMissionPanelScript::rewardText)
      .field("coinImage", &DailyMissionPanelScript::coinImage)
      .field("doneTick", &DailyMissionPanelScript::doneTick)
      .method("rewardBtnClick", &DailyMissionPanelScript::rewardBtnClick)
      .method("CloseDailyChallengeBtn", &DailyMissionPanelScript::CloseDailyChallengeBtn)
      .method("RewardGain", &DailyMissionPanelScript::RewardGain)
      .method("DisalbeParticle", &DailyMissionPanelScript::DisalbeParticle);
}

}  // namespace game
