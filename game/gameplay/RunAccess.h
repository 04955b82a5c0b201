// Short, null-safe ways for the run's components to reach what they share: the runner's
// model and controller, the sound channels, the stored stats, the camera and the fog.
// Each skips quietly when its target is missing (scenes and tests may leave parts out).
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace eng {
class Animation;
class Camera;
class CharacterController;
class Object;
class AudioSource;
}  // namespace eng

namespace game {

class GameStats;
class SoundManager;

namespace run {

// The runner's visible model (PlayerScript.playerFBX) and its clip player.
eng::Object* model();
eng::Animation* modelAnimation();
void playOnModel(const std::string& clip);
void stopOnModel(const std::string& clip);
bool modelPlaying(const std::string& clip);
void showModel(bool shown);

// The character controller on the runner (GamePlayManager.player); its contacts go off
// around a save and a continue.
eng::CharacterController* runnerController();
void setRunnerContacts(bool on);

// The runner's animation controller (PlayerAnimationController).
void cancelPendingRunClip();
void replayRunClip();
void unicornRunEndedBySave();

// The track's jetpack coin line and power-up templates.
void startJetpackCoins();
void resetJetpackCoins();
const std::vector<eng::ObjRef>* powerUpTemplates();

SoundManager* sound();
enum class Channel { BGM, Oneshot, OtherLoop };
eng::AudioSource* channel(Channel c);
void stopChannel(Channel c);
void setChannelVolume(Channel c, float volume);
// Plays a clip of the sound manager (by the clip field's value) on the one-shot channel.
void playOneShot(const std::string SoundManager::*clip);

GameStats* stats();
int powerDuration();
// Bonus seconds bought in the store, read afresh each time.
float storedBonusSeconds(const char* key);

eng::Camera* mainCamera();
void setFarClip(float distance);
void setFog(float start, float end);

}  // namespace run
}  // namespace game
