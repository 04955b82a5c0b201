// Lays one obstacle block on every platform that is laid or recycled: the first block of
// the run, then random ones (or a fixed test sequence when one is set).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class BlockManager : public eng::Component, public eng::Singleton<BlockManager> {
 public:
  static void describe(eng::TypeBuilder<BlockManager>& t);
  static constexpr const char* kContainerName = "All Blocks";

  eng::ObjRef firstBlock;
  std::vector<eng::ObjRef> blockTemplates;
  std::vector<eng::ObjRef> testBlocks;
  eng::ObjRef blockContainer;
  int count = 0;
  eng::ObjRef tempBlock;
  bool isFirstBlock = true;
  int blocksLaid = 0;  // for the dump: every block made this run

  void awake() override;
  // One block at `pos` (a platform's near end), parented under the container.
  void GenerateBlock(eng::Vec3 pos);

 private:
  void lay(const eng::ObjRef& original, eng::Vec3 pos, const char* what);
};

}  // namespace game
