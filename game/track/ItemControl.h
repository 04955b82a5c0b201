// A short-lived item for the scenes' events: its collider goes on, and it destroys itself
// after a wait; its texture can be picked from a list.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"

namespace game {

class ItemControl : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<ItemControl>& t);
  eng::Ref<eng::MeshRenderer> mat;
  std::vector<std::string> tex;  // texture names
  eng::Ref<eng::Collider> coll;
  float waitTime = 0;

  void InitBullet();
  void DestroyItem(float wait);
  void ChangeTexture(int idx);
  void ChangeTextureRandom();
  eng::Routine SelfDestruction();

 private:
  // Each started self-destruction takes its own wait, in the order they were asked for.
  std::deque<float> pendingWaits_;
};

}  // namespace game
