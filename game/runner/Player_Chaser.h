// A second character that chases its target and has its own clips. Nothing in the game
// calls its chase and clip operations; scene events may.
#pragma once

#include "engine/anim/animation.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class Player_Chaser : public eng::Component, public eng::Singleton<Player_Chaser, eng::InstanceLookup::ClaimedOnly> {
 public:
  static void describe(eng::TypeBuilder<Player_Chaser>& t);
  static constexpr float kCatchDistance = 5;

  eng::ObjRef target;
  float speed = 0;  // units/s
  eng::Ref<eng::Animation> anim;

  void awake() override;

  void ChasePlayer();
  void Jump();
  void Slide();
  void PlayRunAnim();
  void PickUpCharacter();
  void pick();

 private:
  void play(const char* clip);
};

}  // namespace game
