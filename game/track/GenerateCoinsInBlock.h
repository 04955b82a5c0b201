// The ground coin rows of one block: a row of three coins in about half of the cells that
// hold no train.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "game/track/ItemType.h"

namespace game {

class BlockScript;

class GenerateCoinsInBlock : public eng::Component, public eng::Singleton<GenerateCoinsInBlock, eng::InstanceLookup::ClaimedOnly> {
 public:
  static void describe(eng::TypeBuilder<GenerateCoinsInBlock>& t);
  static constexpr int kCoinsPerRow = 3;
  static constexpr float kRowStartInCell = 3;  // units past the cell's near edge
  static constexpr double kResetDelaySeconds = 0.5;

  eng::Ref<BlockScript> myBlockScript;
  std::vector<ItemType> leftLaneItem;
  std::vector<ItemType> centerLaneItem;
  std::vector<ItemType> rightLaneItem;
  std::vector<eng::ObjRef> LowerCoinList;

  void awake() override;
  // Copies the block's lane lists as they stand and lays the rows; the block's own start
  // calls this once it has swapped and populated its lanes.
  void layGroundCoins();
  void GenerateCoins(int laneIndex, int positionIndex);
  void ResetCoins();
  void Reset();
  void coinsActive();

 private:
};

}  // namespace game
