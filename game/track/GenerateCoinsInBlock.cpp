/*
 * Fills a block's lanes with pooled coins and switches those coins as a group. layGroundCoins
 * copies the lane lists from myBlockScript and calls GenerateCoins for each cell that takes coins;
 * GenerateCoins tosses for the row, takes coins from the manager's coinPool and records them in
 * LowerCoinList. Reset and coinsActive then walk that list to switch the recorded coins off or on.
 */
#include "game/track/GenerateCoinsInBlock.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"
#include "game/track/BlockScript.h"
#include "game/track/ObjectPoolingManager.h"

namespace game {

namespace {
// Barricade cells take coins as empty ones do; both kinds of train keep them out.
bool takesCoins(ItemType t) { return t == ItemType::None || t == ItemType::Barigade; }
}  // namespace

void GenerateCoinsInBlock::awake() { claimInstance(); }

void GenerateCoinsInBlock::layGroundCoins() {
  BlockScript* block = myBlockScript.get();
  if (!block) {
    eng::logError("GenerateCoinsInBlock on \"", object().path(), "\": myBlockScript is not set");
    return;
  }
  leftLaneItem = block->leftLaneItem;
  centerLaneItem = block->centerLaneItem;
  rightLaneItem = block->rightLaneItem;
  if (centerLaneItem.size() != leftLaneItem.size() || rightLaneItem.size() != leftLaneItem.size())
    eng::logWarning("block \"", object().name(), "\": its lane lists differ in length; coins follow the left list");
  // Every row this block can lay, so the list never grows while the run goes on.
  LowerCoinList.reserve(LowerCoinList.size() + 3 * leftLaneItem.size() * kCoinsPerRow);
  const std::vector<ItemType>* lanes[3] = {&leftLaneItem, &centerLaneItem, &rightLaneItem};
  for (size_t i = 0; i < leftLaneItem.size(); ++i)
    for (int lane = 0; lane < 3; ++lane) {
      const std::vector<ItemType>& cells = *lanes[lane];
      // The left list sets the number of rows, so a shorter lane must be bounds-checked: with 4
      // left and 3 centre cells, row 3 skips the centre.
      if (i < cells.size() && takesCoins(cells[i])) GenerateCoins(lane, static_cast<int>(i));
    }
}

void GenerateCoinsInBlock::GenerateCoins(int laneIndex, int positionIndex) {
  // The toss comes before the lookups, so it uses a random number even when the row cannot be
  // laid.
  if (eng::rng().value() < 0.5f) return;
  BlockScript* block = myBlockScript.get();
  ObjectPoolingManager* m = ObjectPoolingManager::instance();
  ObjectPooling* pool = m ? m->coinPool.get() : nullptr;
  GameManager* gm = GameManager::Instance();
  if (!block || !pool || !gm) {
    eng::logWarning("GenerateCoinsInBlock: no block, coin pool or GameManager; row skipped");
    return;
  }
  float x = gm->lanePosition(laneIndex);
  // The row starts kRowStartInCell into its cell. For a block at z 100, a gap of 10 and cells 20
  // long, cell 2 starts its row at 100 + 10 + 40 + 3 = 153.
  float z0 = block->transform().position().z + block->initialTrainGap +
             block->trainLength * static_cast<float>(positionIndex) + kRowStartInCell;
  for (int j = 0; j < kCoinsPerRow; ++j) {
    eng::Object* coin = pool->GetObject();
    if (!coin) return;
    coin->transform().setPosition({x, 0, z0 + gm->gapBetweenCoins * static_cast<float>(j)});
    LowerCoinList.push_back(coin->ref());
    // The coin must be on before the next GetObject, since the pool would hand out a coin that is
    // still off a second time.
    coin->setActive(true);
  }
}

void GenerateCoinsInBlock::ResetCoins() { invoke("Reset", kResetDelaySeconds); }

void GenerateCoinsInBlock::Reset() {
  eng::logInfo("Disactivecoinsss");
  // A reference whose object is gone gives null and is passed over.
  for (const eng::ObjRef& coin : LowerCoinList)
    if (eng::Object* o = coin.get()) o->setActive(false);
}

void GenerateCoinsInBlock::coinsActive() {
  for (const eng::ObjRef& coin : LowerCoinList)
    if (eng::Object* o = coin.get()) o->setActive(true);
}

void GenerateCoinsInBlock::describe(eng::TypeBuilder<GenerateCoinsInBlock>& t) {
  t.field("myBlockScript", &GenerateCoinsInBlock::myBlockScript)
      .method("ResetCoins", &GenerateCoinsInBlock::ResetCoins)
      .method("Reset", &GenerateCoinsInBlock::Reset)
      .method("coinsActive", &GenerateCoinsInBlock::coinsActive);
}

}  // namespace game
