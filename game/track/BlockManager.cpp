/*
 * Chooses a block template and places a copy of it at the given position. A filled test list takes
 * precedence over everything else; otherwise the first block comes once and random templates
 * follow. awake must run before GenerateBlock, because it creates the container the copies are
 * parented to.
 */
#include "game/track/BlockManager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"

namespace game {

void BlockManager::awake() {
  claimInstance();
  blockContainer = eng::Engine::get().createObject(kContainerName);
}

void BlockManager::GenerateBlock(eng::Vec3 pos) {
  if (!testBlocks.empty()) {
    // count is public and the list can change, so an index out of range restarts at 0. Three test
    // blocks come in the order 0, 1, 2, 0.
    if (count < 0 || static_cast<size_t>(count) >= testBlocks.size()) count = 0;
    lay(testBlocks[static_cast<size_t>(count)], pos, "testBlocks");
    count = (count + 1) % static_cast<int>(testBlocks.size());
    return;
  }
  if (isFirstBlock) {
    lay(firstBlock, pos, "firstBlock");
    // Cleared even if firstBlock is missing, so the error is logged once and later calls go on to
    // the random templates.
    isFirstBlock = false;
    return;
  }
  if (blockTemplates.empty()) {
    eng::logError("BlockManager on \"", object().path(), "\": blockTemplates is empty; add block templates");
    return;
  }
  int k = eng::rng().range(0, static_cast<int>(blockTemplates.size()));
  lay(blockTemplates[static_cast<size_t>(k)], pos, "blockTemplates");
}

void BlockManager::lay(const eng::ObjRef& original, eng::Vec3 pos, const char* what) {
  const eng::Object* t = original.get();
  // A missing template leaves tempBlock and blocksLaid unchanged.
  if (!t) {
    eng::logError("BlockManager on \"", object().path(), "\": a template of ", what, " is missing");
    return;
  }
  tempBlock = eng::Engine::get().instantiate(*t, pos, eng::Quat::identity(), blockContainer.get());
  ++blocksLaid;
}

void BlockManager::describe(eng::TypeBuilder<BlockManager>& t) {
  t.field("firstBlock", &BlockManager::firstBlock)
      .field("blockTemplates", &BlockManager::blockTemplates)
      .field("testBlocks", &BlockManager::testBlocks)
      .field("isFirstBlock", &BlockManager::isFirstBlock);
}

}  // namespace game
