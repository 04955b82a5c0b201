/*
 * Looks up the run's shared objects at each call and acts on them only if they exist. Nothing is
 * cached, so a player, sound manager or camera that is replaced is picked up at the next call.
 * Getters return null, or a default for plain values, and the action helpers build on them, so the
 * missing-target check sits in one place for each target.
 */
#include "game/gameplay/RunAccess.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/runner/PlayerAnimationController.h"
#include "game/runner/PlayerScript.h"
#include "game/track/PowerUpGenerator.h"
#include "game/track/UpperCoinsScript.h"
#include "game/ui/hud/GamePlayManager.h"

namespace game::run {

eng::Object* model() {
  PlayerScript* p = PlayerScript::instance();
  return p ? p->playerFBX.get() : nullptr;
}

// The clip player may sit on the model itself or on a child; the model's own is preferred.
eng::Animation* modelAnimation() {
  eng::Object* m = model();
  if (!m) return nullptr;
  if (auto* a = m->getComponent<eng::Animation>()) return a;
  return m->getComponentInChildren<eng::Animation>(true);
}

void playOnModel(const std::string& clip) {
  if (eng::Animation* a = modelAnimation()) a->play(clip);
}

void stopOnModel(const std::string& clip) {
  if (eng::Animation* a = modelAnimation()) a->stop(clip);
}

// Also false when there is no model or clip player, so "not playing" does not prove that a model
// exists.
bool modelPlaying(const std::string& clip) {
  eng::Animation* a = modelAnimation();
  return a && a->isPlaying(clip);
}

void showModel(bool shown) {
  if (eng::Object* m = model()) m->setActive(shown);
}

// Tries the runner object, then its children, and last the controller that PlayerScript holds. The
// last step also serves when GamePlayManager is absent or has no player set.
eng::CharacterController* runnerController() {
  GamePlayManager* gpm = GamePlayManager::instance();
  eng::Object* runner = gpm ? gpm->player.get() : nullptr;
  if (runner) {
    if (auto* c = runner->getComponent<eng::CharacterController>()) return c;
    if (auto* c = runner->getComponentInChildren<eng::CharacterController>(true)) return c;
  }
  PlayerScript* p = PlayerScript::instance();
  return p ? p->controller.get() : nullptr;
}

void setRunnerContacts(bool on) {
  if (eng::CharacterController* c = runnerController()) c->detectCollisions = on;
}

// Drops only a scheduled start; a clip already playing goes on.
void cancelPendingRunClip() {
  if (PlayerAnimationController* a = PlayerAnimationController::instance()) a->cancelInvoke("PlayRunAnimation");
}

void replayRunClip() {
  if (PlayerAnimationController* a = PlayerAnimationController::instance()) a->PlayRunAnimation();
}

void unicornRunEndedBySave() {
  if (PlayerAnimationController* a = PlayerAnimationController::instance()) a->OnUnicornRunDisable();
}

void startJetpackCoins() {
  // The routine is started by name, so the string must match the one UpperCoinsScript registers.
  if (UpperCoinsScript* coins = UpperCoinsScript::instance()) coins->startRoutine("CreateJetpackCoins");
}

void resetJetpackCoins() {
  if (UpperCoinsScript* coins = UpperCoinsScript::instance()) coins->ResetCoins();
}

// Points into the generator's own list, so use it at once and do not keep it beyond the
// generator's life.
const std::vector<eng::ObjRef>* powerUpTemplates() {
  PowerUpGenerator* gen = PowerUpGenerator::instance();
  return gen ? &gen->powerUps : nullptr;
}

SoundManager* sound() { return SoundManager::Instance(); }

// Null both when there is no SoundManager and when the channel's source is not set; callers need a
// single check.
eng::AudioSource* channel(Channel c) {
  SoundManager* s = sound();
  if (!s) return nullptr;
  switch (c) {
    case Channel::BGM: return s->BGM.get();
    case Channel::Oneshot: return s->oneshot.get();
    case Channel::OtherLoop: return s->otherLoop.get();
  }
  // Reached only for a value outside the enumerators; a new channel needs its own case above.
  return nullptr;
}

void stopChannel(Channel c) {
  if (eng::AudioSource* a = channel(c)) a->stop();
}

void setChannelVolume(Channel c, float volume) {
  if (eng::AudioSource* a = channel(c)) a->setVolume(volume);
}

// Takes a pointer to the member rather than the string, so the clip field is read only once a
// SoundManager is known to exist. Callers can name a clip without checking first.
void playOneShot(const std::string SoundManager::*clip) {
  if (SoundManager* s = sound()) s->Play_OneShot(s->*clip);
}

GameStats* stats() { return GameManager::liveStats(); }

int powerDuration() {
  GameManager* gm = GameManager::Instance();
  // The 7 seconds stand in when no GameManager exists, so power-ups still run out.
  return gm ? gm->powerDuration : 7;
}

// A key that was never stored gives 0, leaving just the base time.
float storedBonusSeconds(const char* key) { return eng::Engine::get().store().getFloat(key, 0.0f); }

eng::Camera* mainCamera() {
  GamePlayManager* gpm = GamePlayManager::instance();
  // An object without a Camera component falls through to the renderer's main camera, as a missing
  // one does.
  if (eng::Object* cam = gpm ? gpm->mainCamera.get() : nullptr)
    if (auto* c = cam->getComponent<eng::Camera>()) return c;
  return eng::Engine::get().render().mainCamera();
}

void setFarClip(float distance) {
  if (eng::Camera* c = mainCamera()) c->farClipPlane = distance;
}

// Writes the shared render settings, so the distances hold until something sets them again.
void setFog(float start, float end) {
  auto& r = eng::Engine::get().render();
  r.fogStartDistance = start;
  r.fogEndDistance = end;
}

}  // namespace game::run
