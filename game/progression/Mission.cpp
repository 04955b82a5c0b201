/*
 * Pays out one finished mission. A click swaps the row's claim button for its tick, stores
 * "Completed" under the mission's key so that MissionsPanel draws the row as claimed next time,
 * then adds the coins, turns off the menu badge, and plays a sound and a short particle effect.
 * The menu and the sound are optional: the claim is recorded without them.
 */
#include "game/progression/Mission.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/progression/MissionsPanel.h"
#include "game/ui/screens/MainMenuScreen.h"
#include "game/ui/widgets_util.h"

namespace game {

void Mission::MissionClick(int i) {
  coinsBtn.setActive(false);
  tick.setActive(true);
  eng::Engine::get().store().setString(MissionsPanel::key(i), "Completed");
  GameManager* gm = GameManager::Instance();
  GameStats* st = gm ? gm->stats() : nullptr;
  MainMenuScreen* menu = MainMenuScreen::Instance();
  if (st) {
    st->addCoins(coinsOnCompletion);
    if (menu && !menu->lifeTimecoins.empty()) setText(menu->lifeTimecoins[0], std::to_string(st->CoinsCount()));
  }
  MissionsPanel::setMenuBadge(false);
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_OneShot(sm->alphabetSound);
  if (menu) {
    eng::Object* particle = menu->doneParticle.get();
    // A particle already on is neither restarted nor given a second timer; whoever switched it on
    // also switches it off.
    if (particle && !particle->activeSelf()) {
      particle->setActive(true);
      invoke("DisalbeParticle", kParticleSeconds);
    }
  }
}

void Mission::DisalbeParticle() {
  if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->doneParticle.setActive(false);
}

void Mission::describe(eng::TypeBuilder<Mission>& t) {
  t.field("coinsOnCompletion", &Mission::coinsOnCompletion)
      .field("coinsBtn", &Mission::coinsBtn)
      .field("tick", &Mission::tick)
      .method("MissionClick", &Mission::MissionClick)
      .method("DisalbeParticle", &Mission::DisalbeParticle);
}

}  // namespace game
