// One row of the missions screen: its claim button and tick, and the reward it pays.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class Mission : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<Mission>& t);
  static constexpr float kParticleSeconds = 0.52f;

  int coinsOnCompletion = 0;
  eng::ObjRef coinsBtn;
  eng::ObjRef tick;

  void MissionClick(int i);
  void DisalbeParticle();
};

}  // namespace game
