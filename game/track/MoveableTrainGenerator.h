// Places a moving train in a random lane on request (no part of the generation asks).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class MoveableTrainGenerator : public eng::Component, public eng::Singleton<MoveableTrainGenerator> {
 public:
  static void describe(eng::TypeBuilder<MoveableTrainGenerator>& t);

  std::vector<eng::ObjRef> moveAbleTrains;

  void awake() override;
  // One moving train at (a random lane's x, pos.y, pos.z), under this object.
  eng::Object* GenerateTrain(eng::Vec3 pos);

 private:
};

}  // namespace game
