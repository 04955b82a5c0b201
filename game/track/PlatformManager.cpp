/*
 * Lays the first chain of platforms one after another, then keeps it going by moving passed
 * platforms to its end. spawnPoint links the two phases: it is where the next platform goes, and
 * each placement advances it to that platform's spawn child. Every platform laid also gets a block
 * through BlockManager, remembered at the same index in platformBlocks so that RePosition can
 * retire it later.
 */
#include "game/track/PlatformManager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/track/BlockManager.h"

namespace game {

namespace {
// Lays a block and returns it (empty when there is no block manager).
eng::ObjRef layBlock(eng::Vec3 pos) {
  BlockManager* blocks = BlockManager::instance();
  if (!blocks) {
    eng::logWarning("PlatformManager: no BlockManager in the scene; the platform stays empty");
    return {};
  }
  // Cleared first, so that a GenerateBlock call that sets no tempBlock yields an empty reference
  // instead of the block laid before.
  blocks->tempBlock = {};
  blocks->GenerateBlock(pos);
  return blocks->tempBlock;
}
}  // namespace

void PlatformManager::awake() { claimInstance(); }

void PlatformManager::gameStartFunction() {
  platformArrayList = {};
  platformBlocks = {};
  spawnPoint = startPos;
  startRoutine("GenerateInitialPlatforms");
}

eng::Routine PlatformManager::GenerateInitialPlatforms() {
  for (int i = 0; i < minNoOfPlatform; ++i) {
    if (Count < 0 || static_cast<size_t>(Count) >= platform.size()) {
      eng::logError("PlatformManager on \"", object().path(), "\": only ", platform.size(),
                    " platform templates for a chain of ", minNoOfPlatform, "; add templates to \"platform\"");
      co_return;
    }
    const eng::Object* original = platform[static_cast<size_t>(Count)].get();
    ++Count;
    if (!original) {
      eng::logError("PlatformManager: platform template ", Count - 1, " is gone; skipped");
      // A missing template uses up its turn: with minNoOfPlatform 4 and one template gone, three
      // platforms are laid.
      continue;
    }
    eng::Object* laid = eng::Engine::get().instantiate(*original, spawnPoint, eng::Quat::identity());
    if (eng::Object* next = laid->findChild(kSpawnPointName))
      spawnPoint = next->transform().position();
    else
      eng::logError("platform \"", laid->name(), "\" has no child \"", kSpawnPointName, "\"; the next one overlaps it");
    platformArrayList.push_back(laid->ref());
    // Pushed even when the reference is empty, because RePosition relies on both lists having
    // matching indices.
    platformBlocks.push_back(layBlock(laid->transform().position()));
    // The pause spreads the copying over time: the fourth platform comes about 0.9 s after the
    // first.
    co_await eng::WaitSeconds{static_cast<float>(kLayIntervalSeconds)};
  }
}

void PlatformManager::RePosition(eng::Object* temp) {
  if (!temp) return;
  // The move must come before the child is read, as the child travels with the platform. With
  // spawnPoint at z 240 and the child 60 further on, the platform goes to 240 and spawnPoint
  // becomes 300.
  temp->transform().setPosition(spawnPoint);
  if (eng::Object* next = temp->findChild(kSpawnPointName))
    spawnPoint = next->transform().position();
  else
    eng::logError("platform \"", temp->name(), "\" has no child \"", kSpawnPointName, "\"; the next one overlaps it");
  eng::ObjRef block = layBlock(temp->transform().position());
  // The block this platform carried is all behind the camera now. It stays under the block
  // container, but inactive, so that what it holds itself (mud, water, hurdles) leaves
  // the world instead of piling up over a long run.
  for (size_t i = 0; i < platformArrayList.size() && i < platformBlocks.size(); ++i)
    if (platformArrayList[i].get() == temp) {
      // The reference is empty if no block was laid here, and gives null if the block is gone;
      // either way there is nothing to switch off.
      if (eng::Object* old = platformBlocks[i].get()) old->setActive(false);
      platformBlocks[i] = block;
    }
}

void PlatformManager::describe(eng::TypeBuilder<PlatformManager>& t) {
  t.field("startPos", &PlatformManager::startPos)
      .field("platform", &PlatformManager::platform)
      .field("spawnPoint", &PlatformManager::spawnPoint)
      .field("minNoOfPlatform", &PlatformManager::minNoOfPlatform)
      .method("gameStartFunction", &PlatformManager::gameStartFunction)
      .routine("GenerateInitialPlatforms", &PlatformManager::GenerateInitialPlatforms);
}

}  // namespace game
