// Obstacle blocks and the pools: cells laid from the pools, train colours, the block
// order, and the pools' reuse of their oldest free members.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "game/track/BlockManager.h"
#include "game/track/BlockScript.h"
#include "game/track/GenerateCoinsInBlock.h"
#include "tests/game/track/track_scene.h"

namespace {

using game::ItemType;
using track_test::TrackScene;

// Lays blocks in a track scene and checks the result by looking at which pool members are active.
// Some tests spell lanes as strings, where T, S and B are a train, a slant train and a barricade
// and other characters an empty cell, and pass them to PopulateAColumn on an idle block. Others go
// through BlockManager and run a frame so that the block's own components lay it. The pool tests
// call GetObject directly and compare its answers with the member list. Pools outlive a block, so
// the colour test frees them between runs.
std::vector<ItemType> cells(const std::string& s) {
  std::vector<ItemType> out;
  for (char c : s)
    out.push_back(c == 'T' ? ItemType::Train : c == 'S' ? ItemType::SlantTrain : c == 'B' ? ItemType::Barigade : ItemType::None);
  return out;
}

// A block that has not started: its lanes are laid only when the test says so.
game::BlockScript* idleBlock(TrackScene& s, eng::Vec3 at) {
  eng::Object* o = s.te->createObject("Block");
  // The object is switched off before the component is added, so the script never gets an active
  // object to start on.
  o->setActive(false);
  o->transform().setPosition(at);
  return o->addComponent<game::BlockScript>();
}

// Hands back what a run laid, so that the next run's colour map holds only its own cars.
void freeAll(TrackScene& s) {
  auto& p = s.pools();
  for (auto* pool : {p.coinPool.get(), p.redTrainPool.get(), p.greenTrainPool.get(), p.slantTrainPool.get(),
                     p.smallBarigadePool.get(), p.largeBarigadePool.get()})
    for (eng::Object* o : TrackScene::active(pool)) o->setActive(false);
}

// Serves as a map key, hence the ordering: by lane first, then by index within the lane.
struct Cell {
  int lane, index;
  bool operator<(const Cell& o) const { return lane != o.lane ? lane < o.lane : index < o.index; }
};

// The colour of every train car laid, by cell.
std::map<Cell, std::string> colours(TrackScene& s) {
  std::map<Cell, std::string> out;
  auto add = [&](game::ObjectPooling* pool, const char* colour) {
    for (eng::Object* o : TrackScene::active(pool)) {
      eng::Vec3 p = o->transform().position();
      int lane = p.x < -1 ? 0 : p.x > 1 ? 2 : 1;
      // Undoes the layout of a block at the origin, where cells begin at z 150 and are 25 long: a
      // car at z 225 is in cell 3. A block placed elsewhere would give wrong indices.
      out[{lane, static_cast<int>((p.z - 150) / 25)}] = colour;
    }
  };
  add(s.pools().redTrainPool.get(), "Red");
  add(s.pools().greenTrainPool.get(), "Green");
  add(s.pools().slantTrainPool.get(), "Slant");
  return out;
}

struct ColourCase {
  const char* name;
  std::vector<std::string> lanes;
  std::vector<std::pair<Cell, Cell>> sameColour;   // always alike
  std::vector<std::pair<Cell, Cell>> drawnApart;  // alike in some runs, not in others
};

// GoogleTest finds this by overload and prints the case's name in place of its contents.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class TrainColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TrainColours, ARunOfTrainCellsIsOneTrainAndAnythingElseStartsANewColour) {
  TrackScene s;
  ASSERT_TRUE(s.loaded);
  const ColourCase& c = GetParam();
  // Counts, for each drawnApart pair, the runs in which both cells had the same colour.
  std::vector<int> alike(c.drawnApart.size());
  constexpr int kRuns = 48;
  for (int run = 0; run < kRuns; ++run) {
    // Fixed seeds 1 to 48 give each run its own draws and make a failure repeatable.
    s.te->random().setSeed(static_cast<uint64_t>(run) + 1);
    game::BlockScript* b = idleBlock(s, {});
    for (size_t lane = 0; lane < c.lanes.size(); ++lane) b->PopulateAColumn(cells(c.lanes[lane]), static_cast<int>(lane));
    auto col = colours(s);
    for (auto& [a, b2] : c.sameColour) {
      ASSERT_TRUE(col.count(a) && col.count(b2));
      EXPECT_EQ(col[a], col[b2]) << "run " << run;
    }
    for (size_t i = 0; i < c.drawnApart.size(); ++i) alike[i] += col[c.drawnApart[i].first] == col[c.drawnApart[i].second];
    freeAll(s);
  }
  // A pair drawn independently must match in some runs but not in all 48. A count of 0 would mean
  // the colours are tied to differ, and 48 that the second cell copies the first.
  for (size_t i = 0; i < alike.size(); ++i) {
    EXPECT_GT(alike[i], 0) << "pair " << i << " never alike";
    EXPECT_LT(alike[i], kRuns) << "pair " << i << " always alike: its colour is not drawn anew";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, TrainColours,
    ::testing::Values(ColourCase{"TrainTrainNoneTrain", {"TT.T"}, {{{0, 0}, {0, 1}}}, {{{0, 0}, {0, 3}}}},
                      ColourCase{"SlantTrainBreaksTheRun", {"TST"}, {}, {{{0, 0}, {0, 2}}}},
                      ColourCase{"EachLaneDrawsItsOwn", {"T", "T"}, {}, {{{0, 0}, {1, 0}}}},
                      ColourCase{"ALongTrainIsOneColour", {"TTTTT"}, {{{0, 0}, {0, 4}}, {{0, 1}, {0, 3}}}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Blocks, CellsStandAtTheirLanesAndStepsFromTheBlockRoot) {
  TrackScene s;
  game::BlockScript* b = idleBlock(s, {2, 0, 40});
  b->PopulateAColumn(cells(".B"), 0);
  b->PopulateAColumn(cells("..S"), 2);
  // A barricade may come from the small or the large pool, so both are gathered before counting.
  auto barricades = TrackScene::active(s.pools().smallBarigadePool.get());
  for (eng::Object* o : TrackScene::active(s.pools().largeBarigadePool.get())) barricades.push_back(o);
  ASSERT_EQ(barricades.size(), 1u);
  // Root plus lane plus cell: x is 2 - 3.5 = -1.5 and z is 40 + 150 + 25 = 215. The slant train in
  // cell 2 of the right lane is at 2 + 3.5 = 5.5 and 40 + 150 + 50 = 240.
  EXPECT_EQ(barricades[0]->transform().position(), (eng::Vec3{-1.5f, 0, 215}));
  auto slant = TrackScene::active(s.pools().slantTrainPool.get());
  ASSERT_EQ(slant.size(), 1u);
  EXPECT_EQ(slant[0]->transform().position(), (eng::Vec3{5.5f, 0, 240}));
}

TEST(Blocks, FirstBlockThenRandomOnesUnlessATestSequenceIsSet) {
  TrackScene s;
  auto* bm = game::BlockManager::instance();
  auto names = [&](int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      bm->GenerateBlock({0, 0, 100.0f * static_cast<float>(i)});
      out.push_back(bm->tempBlock.get()->name());
      EXPECT_EQ(bm->tempBlock.get()->parent(), bm->blockContainer.get());
    }
    return out;
  };
  bm->testBlocks = {s.te->templateAsset("track/blocks/A"), s.te->templateAsset("track/blocks/B"),
                    s.te->templateAsset("track/blocks/C")};
  // The sequence starts over after its last entry, so five blocks from three templates end with A
  // and B.
  EXPECT_EQ(names(5), (std::vector<std::string>{"A", "B", "C", "A", "B"}));
  // Blocks from a test sequence do not use up the first-block flag, which is why "First" still
  // comes once the sequence is cleared.
  EXPECT_TRUE(bm->isFirstBlock);
  bm->testBlocks.clear();
  EXPECT_EQ(names(3), (std::vector<std::string>{"First", "Empty", "Empty"}));
  EXPECT_EQ(bm->blockContainer.get()->name(), "All Blocks");
}

TEST(Pools, ReuseTheOldestFreeMemberAndGrowByOneWhenAllAreInUse) {
  TrackScene s;
  game::ObjectPooling* pool = s.pools().coinPool.get();
  // This pool starts empty, and a member made on demand counts as in use at once, so three calls
  // without setActive give three different objects.
  eng::Object* a = pool->GetObject();
  eng::Object* b = pool->GetObject();
  eng::Object* c = pool->GetObject();
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(a->parent(), &pool->object());
  EXPECT_EQ(a->transform().position(), eng::Vec3{});
  c->transform().setPosition({1, 2, 3});
  a->setActive(false);
  c->setActive(false);
  // Both a and c are free here, and a wins because it was made earlier, although c was used last.
  EXPECT_EQ(pool->GetObject(), a);
  a->setActive(true);
  EXPECT_EQ(pool->GetObject(), c);
  c->setActive(true);
  eng::Object* d = pool->GetObject();
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
  // Four members in all: the three from the start and d, made when none was free. The two reuses
  // added nothing.
  EXPECT_EQ(pool->objectArrayList.size(), 4u);
}

// A pool of coins with `members` made free when it wakes.
game::ObjectPooling* prewarmedCoinPool(TrackScene& s, const char* name, int members) {
  eng::Object* o = s.te->createObject(name);
  // The pool makes its members when it wakes, so the object stays off until the template and the
  // count are set.
  o->setActive(false);
  auto* pool = o->addComponent<game::ObjectPooling>();
  pool->objectToPool = {s.te->templateAsset("track/pools/Coin")};
  pool->prewarmCount = members;
  o->setActive(true);
  return pool;
}

TEST(Pools, APrewarmedPoolStartsWithFreeMembersAndHandsOutTheOldestFirst) {
  TrackScene s;
  game::ObjectPooling* pool = prewarmedCoinPool(s, "Warm Pool", 3);
  ASSERT_EQ(pool->objectArrayList.size(), 3u);
  EXPECT_EQ(pool->activeCount(), 0);
  eng::Object* first = pool->objectArrayList[0].get();
  EXPECT_EQ(pool->GetObject(), first);
  first->setActive(true);
  // Handing out a member does not mark it as used; only switching it on does, and that moves the
  // next answer to the second member.
  EXPECT_EQ(pool->GetObject(), pool->objectArrayList[1].get());
  EXPECT_EQ(pool->objectArrayList.size(), 3u);
}

// The pool goes on searching where its last search stopped; whatever else switches members
// off, moves them elsewhere or destroys them, each answer must still be the one a search from
// the front gives.
TEST(Pools, HandOutTheOldestFreeMemberWhateverElseSwitchesMembersOffOrDestroysThem) {
  TrackScene s;
  game::ObjectPooling* pool = prewarmedCoinPool(s, "Busy Pool", 12);
  eng::Object* o = &pool->object();
  eng::Object* elsewhere = s.te->createObject("Elsewhere");
  // The plain search that serves as the expected answer. It reads each member's own flag, not its
  // state in the hierarchy, and passes over references whose object was destroyed.
  auto oldestFree = [&]() -> eng::Object* {
    for (const eng::ObjRef& ref : pool->objectArrayList)
      if (eng::Object* m = ref.get(); m && !m->activeSelf()) return m;
    return nullptr;
  };
  // This may be null, since destroyed members can keep their place in the list; the branches that
  // use the pick check it first.
  auto member = [&](uint32_t pick) { return pool->objectArrayList[pick % pool->objectArrayList.size()].get(); };
  uint32_t state = 12345;
  // A fixed start makes all 600 rounds repeatable. The arithmetic wraps at 32 bits, and the low 8
  // bits are dropped because in such a generator they repeat after short cycles.
  auto next = [&] { return state = state * 1103515245u + 12345u, state >> 8; };
  int taken = 0, destroyed = 0;
  for (int round = 0; round < 600; ++round) {
    const uint32_t op = next() % 10;
    eng::Object* m = member(next());
    if (op < 5) {  // taken and switched on, as a block does
      // The expected member must be looked up before GetObject runs. When none is free the pool
      // has to grow, and then any non-null object will do.
      eng::Object* want = oldestFree();
      eng::Object* got = pool->GetObject();
      ASSERT_NE(got, nullptr);
      if (want) {
        ASSERT_EQ(got, want) << "round " << round;
      }
      got->setActive(true);
      ++taken;
    } else if (op == 5 && oldestFree()) {  // taken but left off: it is still the oldest free one
      eng::Object* got = pool->GetObject();
      ASSERT_EQ(got, oldestFree()) << "round " << round;
      ASSERT_EQ(pool->GetObject(), got) << "round " << round;
    } else if (op == 6 && m) {  // moved under another object, then switched off there
      // A member that leaves the pool's object stays in its list, so switching it off elsewhere
      // must still make it free.
      m->setParent(next() % 2 ? elsewhere : o);
      m->setActive(false);
    } else if (op == 7) {  // switched off with the pool: the members' own flags stay on
      // The members become inactive in the hierarchy but keep their own flags, so a pool that took
      // them for free here would hand out members in use.
      o->setActive(false);
      o->setActive(true);
    } else if (op == 8 && m && next() % 8 == 0) {
      s.te->destroy(m);
      s.te->step(1.0 / 60);
      ++destroyed;
    } else if (m) {  // handed back by the track's own clean-up
      m->setActive(false);
    }
  }
  // These floors show that the random mix reached the cases that matter: about half of 600 rounds
  // take a member, and roughly one in 80 destroys one.
  EXPECT_GT(taken, 200);
  EXPECT_GT(destroyed, 3);
  EXPECT_GT(pool->objectArrayList.size(), 12u);  // it grew when all were in use
}

TEST(Pools, APoolOfItsOwnObjectIsRefusedWithAnErrorInsteadOfCopyingItselfWithoutEnd) {
  TrackScene s;
  // Empties the log first, so that only refusals from this test are counted.
  eng::Log::take();
  eng::Object* copy = s.te->instantiate(*s.te->templateAsset("track/pools/SelfPool"));
  ASSERT_NE(copy, nullptr);
  auto* outer = copy->getComponent<game::ObjectPooling>();
  auto* inner = copy->findChild("Inner Pool")->getComponent<game::ObjectPooling>();
  EXPECT_TRUE(outer->objectArrayList.empty());  // the prewarm was refused
  EXPECT_EQ(outer->GetObject(), nullptr);
  EXPECT_EQ(inner->GetObject(), nullptr);  // its own root holds it too
  int refusals = 0;
  for (const eng::LogLine& line : eng::Log::take())
    if (line.level == eng::LogLevel::Error && line.text.find("would contain itself") != std::string::npos) ++refusals;
  // One refusal each for the outer pool's prewarm, its GetObject call and the inner pool's
  // GetObject call.
  EXPECT_EQ(refusals, 3);
}

// Laid through the block manager and started, as in a run.
game::GenerateCoinsInBlock* layBlock(TrackScene& s, const char* name) {
  auto* bm = game::BlockManager::instance();
  // With a single entry in the sequence, the next block is certain to be the named one and not a
  // random pick.
  bm->testBlocks = {s.te->templateAsset(std::string("track/blocks/") + name)};
  bm->GenerateBlock({0, 0, 0});
  // The coins are laid when the block's components start, so the list is filled only after this
  // frame.
  s.te.frames(1);
  return bm->tempBlock.get()->getComponent<game::GenerateCoinsInBlock>();
}

TEST(GroundCoins, RowsOfThreeInAboutHalfTheFreeCellsFromThreeUnitsIn) {
  size_t rows = 0, cellsSeen = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    TrackScene s(seed);
    game::GenerateCoinsInBlock* coins = layBlock(s, "OpenField");
    auto laid = TrackScene::active(s.pools().coinPool.get());
    ASSERT_EQ(laid.size(), coins->LowerCoinList.size());
    ASSERT_EQ(laid.size() % 3, 0u);
    for (eng::Object* c : laid) {
      eng::Vec3 p = c->transform().position();
      // Taking off the 150 before the first cell and folding by 25 leaves the place within a cell.
      // A row's coins are at 3, 9 and 15, so z 184 gives 34 and then 9.
      float inCell = std::fmod(p.z - 150, 25.0f);
      EXPECT_TRUE(inCell == 3 || inCell == 9 || inCell == 15) << "z " << p.z;
      EXPECT_EQ(p.y, 0);
    }
    rows += laid.size() / 3;
    cellsSeen += 12;
  }
  // 40 scenes of 12 free cells make 480, so the rows must number between 168 and 312, around the
  // 240 that one half would give.
  EXPECT_GT(rows, cellsSeen * 35 / 100);
  EXPECT_LT(rows, cellsSeen * 65 / 100);
}

TEST(GroundCoins, NoneInTrainCellsWhetherTheBlockIsSwappedOrNot) {
  int swapped = 0;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    TrackScene s(seed);
    layBlock(s, "TrainsLeft");  // its coin component comes before its BlockScript
    auto cars = TrackScene::active(s.pools().redTrainPool.get());
    // The colour is drawn, so the four cars may be in either pool.
    for (eng::Object* o : TrackScene::active(s.pools().greenTrainPool.get())) cars.push_back(o);
    ASSERT_EQ(cars.size(), 4u);
    // All four cars share one lane, so the first one's x stands for the lane. A positive x means
    // that the left-hand trains were swapped to the right.
    float trainX = cars[0]->transform().position().x;
    swapped += trainX > 0;
    for (eng::Object* c : TrackScene::active(s.pools().coinPool.get()))
      EXPECT_NE(c->transform().position().x, trainX) << "seed " << seed;
  }
  // Both layouts must turn up among the 24 seeds, or the coin check would have covered only one of
  // them.
  EXPECT_GT(swapped, 0);
  EXPECT_LT(swapped, 24);
}

TEST(GroundCoins, ABlockOfTrainsOnlyLaysNone) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    TrackScene s(seed);
    EXPECT_TRUE(layBlock(s, "AllTrains")->LowerCoinList.empty());
    // Twelve cars in the two pools together show that every cell was filled, so the missing coins
    // are not due to a block that was never laid.
    EXPECT_EQ(TrackScene::active(s.pools().redTrainPool.get()).size() +
                  TrackScene::active(s.pools().greenTrainPool.get()).size(),
              12u);
  }
}

}  // namespace
