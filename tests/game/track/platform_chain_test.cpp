// The ring of platforms: built in template order, each root at the previous far end, and
// recycled one block at a time once the camera is past a platform's marker.
#include <gtest/gtest.h>

#include "game/track/BlockManager.h"
#include "game/track/PlatformManager.h"
#include "tests/game/track/track_scene.h"

namespace {

using track_test::TrackScene;

TEST(PlatformChain, LaysTheTemplatesInOrderThreeTenthsOfASecondApart) {
  TrackScene s;
  ASSERT_TRUE(s.loaded);
  auto* pm = game::PlatformManager::instance();
  pm->gameStartFunction();
  const char* names[] = {"P100", "P150", "P200", "P120"};
  const float roots[] = {-10, 90, 240, 440};
  for (int i = 0; i < 4; ++i) {
    s.te.frames(1);  // the routine lays one platform, then waits 0.3 s
    ASSERT_EQ(pm->platformArrayList.size(), static_cast<size_t>(i + 1)) << "at 0." << 3 * i << " s";
    eng::Object* p = pm->platformArrayList.back().get();
    EXPECT_EQ(p->name(), names[i]);
    EXPECT_EQ(p->transform().position(), (eng::Vec3{0, 0, roots[i]}));
    eng::Object* block = game::BlockManager::instance()->tempBlock.get();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->name(), i == 0 ? "First" : "Empty") << "the first platform carries the first block";
    EXPECT_EQ(block->transform().position(), p->transform().position());
    s.te.frames(17);
  }
  s.te.seconds(1);
  EXPECT_EQ(pm->platformArrayList.size(), 4u);
  EXPECT_EQ(pm->spawnPoint, (eng::Vec3{0, 0, 560}));
  EXPECT_EQ(game::BlockManager::instance()->blocksLaid, 4);
}

TEST(PlatformChain, TooFewTemplatesLeaveAShorterChain) {
  TrackScene s;
  auto* pm = game::PlatformManager::instance();
  pm->minNoOfPlatform = 6;
  pm->gameStartFunction();
  s.te.seconds(3);
  EXPECT_EQ(pm->platformArrayList.size(), 4u);
  EXPECT_EQ(game::BlockManager::instance()->blocksLaid, 4);
}

TEST(PlatformChain, APlatformIsRecycledOnlyOnceTheCameraIsPastItsMarker) {
  TrackScene s;
  auto* pm = game::PlatformManager::instance();
  pm->gameStartFunction();
  s.te.seconds(1.2);
  eng::Object* first = pm->platformArrayList[0].get();
  auto* blocks = game::BlockManager::instance();
  // The first platform runs from -10 to 90, its marker at 85: the camera far past its
  // root but short of the marker leaves it alone.
  s.cameraAt(84.9f);
  s.te.seconds(5);
  EXPECT_EQ(first->transform().position(), (eng::Vec3{0, 0, -10}));
  EXPECT_EQ(blocks->blocksLaid, 4);

  s.cameraAt(85.5f);
  s.te.seconds(1.05);  // the marker looks once a second
  EXPECT_EQ(first->transform().position(), (eng::Vec3{0, 0, 560})) << "to the chain's far end";
  EXPECT_EQ(pm->spawnPoint, (eng::Vec3{0, 0, 660}));
  EXPECT_EQ(blocks->blocksLaid, 5) << "one block per recycle";
  EXPECT_EQ(blocks->tempBlock.get()->transform().position(), (eng::Vec3{0, 0, 560}));
  // The block the platform carried is behind the camera: kept, but out of the world.
  eng::Object* container = blocks->blockContainer.get();
  ASSERT_EQ(container->children().size(), 5u);
  EXPECT_EQ(container->children()[0]->name(), "First");
  EXPECT_FALSE(container->children()[0]->activeSelf());
  for (size_t i = 1; i < 5; ++i) EXPECT_TRUE(container->children()[i]->activeSelf()) << i;
  s.te.seconds(3);
  EXPECT_EQ(blocks->blocksLaid, 5) << "the moved marker is ahead of the camera again";
}

// The markers' tests decide the order, not the chain: the second platform's marker tests
// at 1.32 s, 2.32 s, ... and the first one's at 1.03 s, 2.03 s, ...
TEST(PlatformChain, TwoPlatformsPassedInOneSecondGoInTheOrderTheirMarkersLook) {
  TrackScene s;
  auto* pm = game::PlatformManager::instance();
  pm->gameStartFunction();
  s.te.seconds(1.2);
  s.cameraAt(236);  // past the markers at 85 and 235
  s.te.seconds(1.05);
  std::vector<float> roots;
  for (auto& p : pm->platformArrayList) roots.push_back(p.get()->transform().position().z);
  EXPECT_EQ(roots, (std::vector<float>{710, 560, 240, 440}));
  EXPECT_EQ(pm->spawnPoint, (eng::Vec3{0, 0, 810}));
  EXPECT_EQ(game::BlockManager::instance()->blocksLaid, 6);
}

}  // namespace
