/*
 * Sorts each trigger contact by the other object's tag and carries out the result: power-ups go to
 * PlayerPowerManager, obstacles are judged by runner::kills, and water and letters have helpers of
 * their own. Sounds and the runner's clips go through the run helpers, while HUD widgets are
 * switched directly. Follow-up steps, such as the drowning clip or hiding a popup, are scheduled
 * by method name with invoke, so each of them must also be registered in describe. The managers
 * are looked up at every use and skipped when absent.
 */
#include "game/gameplay/PlayerCollisionDetector.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/text.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/gameplay/RunAccess.h"
#include "game/gameplay/Tags.h"
#include "game/progression/_DailyChallengeManager.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/Player_Chaser.h"
#include "game/runner/runner_model.h"
#include "game/track/PickupPool.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/hud/HudController.h"

namespace game {

namespace {
// Where a unicorn carry over water sets the runner down: this far ahead in z, at
// kWaterCarryHeight. A drowned runner drops to kSunkHeight instead.
constexpr float kWaterCarryDistance = 130;
constexpr float kWaterCarryHeight = 0.55f;
constexpr float kSunkHeight = -7;

// Pickups schedule no hiding of this effect; after a save DeactiveDoulbeTapSpriteAnim switches it
// off.
void showParticle() {
  if (GamePlayManager* gpm = GamePlayManager::instance()) gpm->playerSaveParticle.setActive(true);
}

// The match is exact and in lower case, so the "Unlocked" that missionStep writes no longer counts
// as locked.
bool isLocked(const char* key) { return eng::Engine::get().store().getString(key) == "locked"; }
}  // namespace

void PlayerCollisionDetector::onTriggerEnter(eng::Collider& other) {
  eng::Object& o = other.object();
  const std::string& tag = o.tag();
  PlayerPowerManager* power = PlayerPowerManager::instance();
  GameManager* gm = GameManager::Instance();

  if (tag == tags::kCoin) {
    if (GamePlayGUI* gui = GamePlayGUI::instance()) gui->OnCoinCollected();
    // Stopped first, so that coins taken in quick succession cut the previous sound short instead
    // of piling up.
    run::stopChannel(run::Channel::Oneshot);
    run::playOneShot(&SoundManager::_coinsPickUp);
    o.setActive(false);  // back to the pool
  } else if (tag == tags::kMagnetPower || tag == tags::kDoubleCoin) {
    bool magnet = tag == tags::kMagnetPower;
    if (power) magnet ? power->EnableMagnet() : power->EnableDoubleCoin();
    showParticle();
    // The key's number is one below the counter's: Mission2 goes with missionThreeCounter,
    // Mission6 with missionSevenCounter.
    if (gm) magnet ? missionStep("Mission2", gm->missionThreeCounter) : missionStep("Mission6", gm->missionSevenCounter);
    run::playOneShot(&SoundManager::_Slide);
    PickupPool::Release(o);
  } else if (tag == tags::kJatPackPower) {
    // A runner already dying must not take off: EnableJetPack would hide the model in the middle
    // of its death clip.
    if (run::modelPlaying("DeathOne")) return;
    showParticle();
    if (power) power->EnableJetPack();
    run::playOneShot(&SoundManager::unicornPowerUpSound);
    // The pickup stays; it is cleared behind the camera.
  } else if (tag == tags::kSideCollider) {
    // Undoes the lane change that led into the side face by aiming for the lane the runner came
    // from.
    if (PlayerScript* p = PlayerScript::instance()) p->currentLane = p->previousLane;
  } else if (tag == tags::kTrain || tag == tags::kLargeBarigade || tag == tags::kSmallBarigade ||
             tag == tags::kTunnel) {
    bool jet = power && power->isJetpackEnabled;
    bool unicorn = power && power->isUnicornRunPower;
    PlayerScript* p = PlayerScript::instance();
    bool rolling = p && p->isRolling;
    // What kills a runner without a power-up is the runner model's, which the track's
    // fairness proof and the bot use too; a roll under a large barricade is safe.
    const bool fatal = !jet && !unicorn && runner::kills(*runner::hazardForTag(tag), rolling);
    // A unicorn rolling under a train or a large barricade rides on without a save.
    const bool rideThrough = rolling && (tag == tags::kTrain || tag == tags::kLargeBarigade);
    // The two arguments are never both true, since fatal needs the unicorn run off and save needs
    // it on. A unicorn rolling into a tunnel gives (false, true) and is saved; rolling into a
    // train gives (false, false) and nothing happens.
    obstacle(fatal, unicorn && !rideThrough);
  } else if (tag == tags::kWater) {
    water();
  } else if (tag == tags::kAlphabet) {
    letter(o);
  }
}

void PlayerCollisionDetector::obstacle(bool fatal, bool save) {
  if (fatal) death();
  if (save) unicornSave();
}

void PlayerCollisionDetector::death() {
  if (GamePlayManager* gpm = GamePlayManager::instance()) gpm->GameIsOver();
  // This clip also serves as the sign of death that the jetpack branch of onTriggerEnter tests.
  run::playOnModel("DeathOne");
}

// Shared by obstacle and water saves. Both widgets shown here are taken down together 2.5 seconds
// later by the scheduled call.
void PlayerCollisionDetector::showSaveEffects() {
  if (HudController* hud = HudController::Instance()) hud->doubleTapSpriteAnim.setActive(true);
  showParticle();
  invoke("DeactiveDoulbeTapSpriteAnim", 2.5);
}

void PlayerCollisionDetector::unicornSave() {
  showSaveEffects();
  HudController* hud = HudController::Instance();
  if (hud) {
    hud->DoubleTapSavePlayer();
    hud->doubleTapPower.setActive(false);
  }
}

// Ends in one of two ways, decided by the unicorn flag alone: the runner is set down beyond the
// water, or the game is over and the runner sinks. The early return keeps a saved runner out of
// the drowning steps.
void PlayerCollisionDetector::water() {
  GamePlayManager* gpm = GamePlayManager::instance();
  if (gpm) gpm->aiPlayer.setActive(false);
  PlayerPowerManager* power = PlayerPowerManager::instance();
  eng::Object* runner = gpm ? gpm->player.get() : nullptr;
  if (power && power->isUnicornRunPower) {
    showSaveEffects();
    // The unicorn carries the runner over the water.
    if (runner) {
      eng::Vec3 p = runner->transform().position();
      // The move is a single jump that keeps the lane's x: from z = 400 the runner lands at z =
      // 530.
      runner->transform().setPosition({p.x, kWaterCarryHeight, p.z + kWaterCarryDistance});
    }
    if (HudController* hud = HudController::Instance()) {
      hud->DoubleTapSavePlayer();
      hud->doubleTapPower.setActive(false);
    }
    return;
  }
  if (gpm) gpm->GameIsOver();
  run::stopOnModel("Run");
  // The run clip stops at once, but the death clip starts 0.2 seconds later, when the runner has
  // already been lowered below.
  invoke("WaterDieFunc", 0.2);
  if (runner) {
    eng::Vec3 p = runner->transform().position();
    runner->transform().setPosition({p.x, kSunkHeight, p.z});
  }
}

// Records the letter in the day's challenge, shows the popup and panel, and gives the object back
// to the pool. The release comes last because the index is read from the object's name.
void PlayerCollisionDetector::letter(eng::Object& letterObject) {
  // Letters are named with their index in the day's word when they are made.
  auto index = eng::parseInt(letterObject.name());
  // Without an index there is no place in the word to mark, so the letter stays on the track and
  // no popup or sound follows.
  if (!index) {
    eng::logWarning("letter \"", letterObject.path(), "\" is not named by its index; it cannot be collected");
    return;
  }
  HudController* hud = HudController::Instance();
  if (hud) hud->dailyChallengePopUp.setActive(true);
  _DailyChallengeManager* challenge = _DailyChallengeManager::Instance();
  if (challenge) challenge->UpdateIndexValue(static_cast<int>(*index));
  // Runs after UpdateIndexValue above, so the challenge data is initialized again with this letter
  // already recorded.
  invoke("waitLetter", 0.11);
  run::playOneShot(&SoundManager::alphabetSound);
  showParticle();
  if (challenge) challenge->dailyChallengePanel.setActive(true);
  invoke("DisableDailyChallengePopUp", 2.5);
  PickupPool::Release(letterObject);
}

// The counter belongs to GameManager and is changed in place. The second test sees the raised
// value: with the mission locked and the counter at 2, this pickup makes it 3 and unlocks the
// mission at once. After that neither line acts.
void PlayerCollisionDetector::missionStep(const char* key, int& counter) {
  if (counter <= 3 && isLocked(key)) ++counter;
  if (counter >= 3 && isLocked(key)) eng::Engine::get().store().setString(key, "Unlocked");
}

void PlayerCollisionDetector::WaterDieFunc() { run::playOnModel("DeathOne"); }

void PlayerCollisionDetector::waitLetter() {
  if (_DailyChallengeManager* challenge = _DailyChallengeManager::Instance()) challenge->Initialize_Challenge_Data();
}

void PlayerCollisionDetector::DisableDailyChallengePopUp() {
  if (HudController* hud = HudController::Instance()) hud->dailyChallengePopUp.setActive(false);
}

void PlayerCollisionDetector::DeactiveDoulbeTapSpriteAnim() {
  if (GamePlayManager* gpm = GamePlayManager::instance()) gpm->playerSaveParticle.setActive(false);
  if (HudController* hud = HudController::Instance()) hud->doubleTapSpriteAnim.setActive(false);
}

void PlayerCollisionDetector::AIplayerPos() {
  if (Player_Chaser* chaser = Player_Chaser::instance()) chaser->object().setActive(false);
  invoke("LovingMotherActive", 0.6);
}

void PlayerCollisionDetector::LovingMotherActive() {
  if (GamePlayManager* gpm = GamePlayManager::instance()) gpm->player3.setActive(true);
}

void PlayerCollisionDetector::BgSoundVolumeHigh() { run::setChannelVolume(run::Channel::BGM, 1); }

// The strings must match those given to invoke; renaming a scheduled method means changing both.
void PlayerCollisionDetector::describe(eng::TypeBuilder<PlayerCollisionDetector>& t) {
  t.method("WaterDieFunc", &PlayerCollisionDetector::WaterDieFunc)
      .method("waitLetter", &PlayerCollisionDetector::waitLetter)
      .method("DisableDailyChallengePopUp", &PlayerCollisionDetector::DisableDailyChallengePopUp)
      .method("DeactiveDoulbeTapSpriteAnim", &PlayerCollisionDetector::DeactiveDoulbeTapSpriteAnim)
      .method("AIplayerPos", &PlayerCollisionDetector::AIplayerPos)
      .method("LovingMotherActive", &PlayerCollisionDetector::LovingMotherActive)
      .method("BgSoundVolumeHigh", &PlayerCollisionDetector::BgSoundVolumeHigh);
}

}  // namespace game
