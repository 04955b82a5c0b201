// One obstacle block: three lanes of cells, laid from the pools when the block starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "game/track/ItemType.h"

namespace game {

class ObjectPooling;

class BlockScript : public eng::Component, public eng::Singleton<BlockScript, eng::InstanceLookup::ClaimedOnly> {
 public:
  static void describe(eng::TypeBuilder<BlockScript>& t);

  std::vector<ItemType> leftLaneItem;
  std::vector<ItemType> centerLaneItem;
  std::vector<ItemType> rightLaneItem;
  float initialTrainGap = 150;
  float trainLength = 25;
  std::string currentTrainType;  // "", "Red" or "Green"

  void awake() override;
  void start() override;

  void PopulateAColumn(const std::vector<ItemType>& data, int lanePos);
  void CreateTrain(int i, int lanePos);
  void CreateSlantTrain(int i, int lanePos);
  void CreateBarigade(int i, int lanePos);
  // World position of cell i of a lane.
  eng::Vec3 cellPosition(int i, int lanePos) const;

 private:
  void place(ObjectPooling* pool, int i, int lanePos);
};

}  // namespace game
