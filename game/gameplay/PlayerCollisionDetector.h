// What happens when the runner touches something, decided by the other object's tag:
// coins, letters and power-ups are collected, obstacles kill unless the jetpack or a
// unicorn run protects, side faces send the runner back, water drowns.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class PlayerCollisionDetector : public eng::Component, public eng::Singleton<PlayerCollisionDetector> {
 public:
  static void describe(eng::TypeBuilder<PlayerCollisionDetector>& t);

  void onTriggerEnter(eng::Collider& other) override;

  // Scheduled steps.
  void WaterDieFunc();
  void waitLetter();
  void DisableDailyChallengePopUp();
  void DeactiveDoulbeTapSpriteAnim();
  // For the scene's own calls.
  void AIplayerPos();
  void LovingMotherActive();
  void BgSoundVolumeHigh();

 private:
  void death();
  void unicornSave();
  void showSaveEffects();
  void obstacle(bool fatal, bool save);
  void water();
  void letter(eng::Object& letterObject);
  void missionStep(const char* key, int& counter);

};

}  // namespace game
