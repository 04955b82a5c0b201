// The unicorn run, on GameManager: a double tap spends one from the stock and, for a fixed
// time, shows a rider in place of the runner; a hit ends it with a save instead of a death.
#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/runtime/engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/RunAccess.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"

namespace game {

void GameManager::UnicornActiveOnDoubleTap() {
  GameStats* s = stats();
  PlayerPowerManager* power = PlayerPowerManager::instance();
  int stock = s ? s->UnicornPurchase() : 0;
  bool jet = power && power->isJetpackEnabled;
  HudController* hud = HudController::Instance();
  if (stock >= 1 && !jet) {
    if (hud)
      if (eng::Image* bar = hud->doubleTapPowerBar.get()) bar->setFill(1);
    s->UnicornPurchase(stock - 1);
    if (power) power->isUnicornRunPower = true;
    girlsSittingOnUnicornAnim();
    run::showModel(false);
    // No cue of its own is given; the jetpack's power-up sound is the nearest in kind.
    run::playOneShot(&SoundManager::unicornPowerUpSound);
    // A new run after a save must not be cut short by the earlier run's end.
    cancelInvoke("DisableUnicornRun");
    invoke("DisableUnicornRun", unicronPowerDuration);
  } else if (stock <= 0) {
    if (hud) hud->DoubleTapBuyerPopUpActive();
  }
}

void GameManager::girlsSittingOnUnicornAnim() {
  GamePlayManager* gpm = GamePlayManager::instance();
  if (!gpm) return;
  auto& riders = gpm->unicornGirls;
  for (auto& r : riders)
    if (eng::Object* o = r.get()) {
      auto* a = o->getComponent<eng::Animation>();
      if (!a) a = o->getComponentInChildren<eng::Animation>(true);
      if (a) a->play("Flying");
    }
  GameStats* s = stats();
  if (!s) return;
  int p = std::min(s->PlayerSelect(), 5);
  if (p < 0) return;
  size_t shown = p <= 1 ? 0 : (p <= 3 ? 1 : 2);
  for (size_t i = 0; i < riders.size() && i < 3; ++i) riders[i].setActive(i == shown);
}

void GameManager::DisableUnicornRun() {
  HudController* hud = HudController::Instance();
  if (hud) hud->doubleTapPower.setActive(false);
  if (PlayerPowerManager* power = PlayerPowerManager::instance()) power->isUnicornRunPower = false;
  if (hud) hud->doubleTapSpriteAnim.setActive(false);
  run::showModel(true);
}

}  // namespace game
