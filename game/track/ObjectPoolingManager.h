// The six pools of the track: coins, red and green train cars, slanted trains and the two
// barricade sizes.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "game/track/ObjectPooling.h"

namespace game {

class ObjectPoolingManager : public eng::Component, public eng::Singleton<ObjectPoolingManager> {
 public:
  static void describe(eng::TypeBuilder<ObjectPoolingManager>& t);

  eng::Ref<ObjectPooling> coinPool;
  eng::Ref<ObjectPooling> redTrainPool;
  eng::Ref<ObjectPooling> greenTrainPool;
  eng::Ref<ObjectPooling> slantTrainPool;
  eng::Ref<ObjectPooling> smallBarigadePool;
  eng::Ref<ObjectPooling> largeBarigadePool;

  void awake() override;

 private:
};

}  // namespace game
