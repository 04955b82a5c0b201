/*
 * Fills a block with trains and barricades from the shared pools, reading each lane list as a row
 * of cells along z. start may swap the outer lists, then PopulateAColumn walks each list and the
 * Create methods pick a pool for place, which positions and activates a member. Coin components on
 * the same object lay their rows last. The lane lists and the block's position must be set before
 * start, since they are read there.
 */
#include "game/track/BlockScript.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"
#include "game/track/GenerateCoinsInBlock.h"
#include "game/track/ObjectPoolingManager.h"

namespace game {

namespace {
// Callers treat null as a cell to skip, so a scene without pools gets a warning for each item and
// no obstacles.
ObjectPoolingManager* pools() {
  ObjectPoolingManager* m = ObjectPoolingManager::instance();
  if (!m) eng::logWarning("BlockScript: no ObjectPoolingManager in the scene; the block stays empty");
  return m;
}
}  // namespace

void BlockScript::awake() { claimInstance(); }

void BlockScript::start() {
  // Mirrors the block about half the time. It must come before the first column, or the cells laid
  // would not match the lists the coins read.
  if (eng::rng().value() < 0.5f) std::swap(leftLaneItem, rightLaneItem);
  PopulateAColumn(leftLaneItem, 0);
  PopulateAColumn(centerLaneItem, 1);
  PopulateAColumn(rightLaneItem, 2);
  // The coin rows copy the lane lists now, after the swap, so that they skip the cells that
  // really hold trains. Left to its own start, the coin component could run first (start
  // order follows component order) and lay rows of a swapped block inside train cars.
  for (auto& c : object().components())
    if (auto* coins = dynamic_cast<GenerateCoinsInBlock*>(c.get())) {
      // An unset link is filled with this block; a component linked to another block is left alone
      // and lays nothing here.
      if (coins->myBlockScript.unset()) coins->myBlockScript = this;
      if (coins->myBlockScript.get() == this) coins->layGroundCoins();
    }
}

eng::Vec3 BlockScript::cellPosition(int i, int lanePos) const {
  GameManager* gm = GameManager::Instance();
  float laneX = gm ? gm->lanePosition(lanePos) : 0.0f;
  eng::Vec3 b = transform().position();
  // With the default sizes, cell 0 lies 150 past the block's z and cell 2 at 150 + 25 * 2 = 200.
  // Without a GameManager the lane offset is 0, so the three lanes share the block's x.
  return {laneX + b.x, b.y, b.z + initialTrainGap + trainLength * static_cast<float>(i)};
}

void BlockScript::PopulateAColumn(const std::vector<ItemType>& data, int lanePos) {
  currentTrainType = "";
  for (size_t i = 0; i < data.size(); ++i) {
    ItemType v = data[i];
    // Neighbouring train cells share one colour, and any other cell ends the run. Train, Train,
    // None, Train draws a colour twice.
    if (v != ItemType::Train) currentTrainType = "";
    switch (v) {
      case ItemType::None: break;
      case ItemType::Train: CreateTrain(static_cast<int>(i), lanePos); break;
      case ItemType::SlantTrain: CreateSlantTrain(static_cast<int>(i), lanePos); break;
      case ItemType::Barigade: CreateBarigade(static_cast<int>(i), lanePos); break;
    }
  }
}

void BlockScript::CreateTrain(int i, int lanePos) {
  ObjectPoolingManager* m = pools();
  if (!m) return;
  // Empty only at the first car of a run; later cars keep the colour already drawn.
  if (currentTrainType.empty()) {
    bool red = eng::rng().range(0, 2) == 0;
    currentTrainType = red ? "Red" : "Green";
  }
  place(currentTrainType == "Red" ? m->redTrainPool.get() : m->greenTrainPool.get(), i, lanePos);
}

void BlockScript::CreateSlantTrain(int i, int lanePos) {
  if (ObjectPoolingManager* m = pools()) place(m->slantTrainPool.get(), i, lanePos);
}

void BlockScript::CreateBarigade(int i, int lanePos) {
  ObjectPoolingManager* m = pools();
  if (!m) return;
  // Drawn for each cell on its own, so neighbouring barricades can differ in size.
  bool small = eng::rng().value() < 0.5f;
  place(small ? m->smallBarigadePool.get() : m->largeBarigadePool.get(), i, lanePos);
}

void BlockScript::place(ObjectPooling* pool, int i, int lanePos) {
  if (!pool) {
    eng::logError("BlockScript: a pool of ObjectPoolingManager is not set; cell ", i, " of lane ", lanePos, " skipped");
    return;
  }
  eng::Object* member = pool->GetObject();
  // With no member to place, the cell stays empty.
  if (!member) return;
  // Moved before it is activated, so anything that reacts to activation sees the new position.
  member->transform().setPosition(cellPosition(i, lanePos));
  member->setActive(true);
}

void BlockScript::describe(eng::TypeBuilder<BlockScript>& t) {
  t.field("leftLaneItem", &BlockScript::leftLaneItem)
      .field("centerLaneItem", &BlockScript::centerLaneItem)
      .field("rightLaneItem", &BlockScript::rightLaneItem)
      .field("initialTrainGap", &BlockScript::initialTrainGap)
      .field("trainLength", &BlockScript::trainLength);
}

}  // namespace game
