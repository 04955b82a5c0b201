// The ring of recycled platforms: built once per run, then each platform the camera has
// passed moves to the far end and gets a fresh obstacle block.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/routine.h"

namespace game {

class PlatformManager : public eng::Component, public eng::Singleton<PlatformManager> {
 public:
  static void describe(eng::TypeBuilder<PlatformManager>& t);
  static constexpr double kLayIntervalSeconds = 0.3;
  static constexpr const char* kSpawnPointName = "Spwan Point";

  eng::Vec3 startPos{};
  std::vector<eng::ObjRef> platform;  // templates of the initial chain
  eng::Vec3 spawnPoint{};
  std::vector<eng::ObjRef> platformArrayList;
  int minNoOfPlatform = 4;
  int Count = 0;
  // The block last laid on each platform of platformArrayList, same order.
  std::vector<eng::ObjRef> platformBlocks;

  void awake() override;
  void gameStartFunction();
  eng::Routine GenerateInitialPlatforms();
  void RePosition(eng::Object* temp);

 private:
};

}  // namespace game
