// The six pools of the track: coins, red and green train cars, slanted trains and the two
// barricade sizes.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/track/ObjectPooling.h"

namespace game {

class ObjectPoolingManager : public eng::Component {
 public:
  static ObjectPoolingManager* instance();
  static void resetStatics();

  eng::Ref<ObjectPooling> coinPool;
  eng::Ref<ObjectPooling> redTrainPool;
  eng::Ref<ObjectPooling> greenTrainPool;
  eng::Ref<ObjectPooling> slantTrainPool;
  eng::Ref<ObjectPooling> smallBarigadePool;
  eng::Ref<ObjectPooling> largeBarigadePool;

  void awake() override;

 private:
  static eng::Ref<ObjectPoolingManager> instance_;
};

}  // namespace game
