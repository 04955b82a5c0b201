/*
 * Turns block and pool templates into the hazard boxes of a lane planner course. A recursive walk
 * gathers the boxes of an object tree relative to its root; poolShapes and blockOf run it over the
 * pools' templates and over a block. courseOf then starts from the block's own boxes and adds a
 * moved copy of the pool shapes for each filled lane cell. Shapes stay root-relative until that
 * last step, so one shape can serve many cells.
 */
#include "tests/game/track/track_courses.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "game/track/BlockScript.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"

namespace track_test {

using game::ItemType;
using game::lanes::Hazard;
using game::lanes::HazardBox;

namespace {
// An inactive object drops its whole subtree, not just its own colliders. The origin goes down the
// recursion unchanged, which keeps a grandchild's box relative to the root rather than to its
// parent.
void collect(eng::Object& o, eng::Vec3 origin, Shape& out) {
  if (!o.activeSelf()) return;
  for (auto& c : o.components()) {
    auto* col = dynamic_cast<eng::Collider*>(c.get());
    if (!col || !col->enabled() || dynamic_cast<eng::CharacterController*>(col)) continue;
    eng::Aabb b = col->bounds();
    b.min -= origin;
    b.max -= origin;
    // The tag is the collider owner's own; a child does not inherit the hazard of a tagged parent.
    // Untagged triggers, and untagged solids whose top is at most 0.05 above the root, yield no
    // box.
    std::optional<Hazard> h = game::lanes::hazardForTag(o.tag());
    // A solid block above the ground stops the runner dead.
    if (!h && !col->isTrigger && b.max.y > 0.05f) h = Hazard::Deadly;
    if (h) out.push_back({b, *h});
  }
  for (eng::Object* ch : o.children()) collect(*ch, origin, out);
}

std::vector<Shape> shapesOf(const game::ObjectPooling* pool) {
  std::vector<Shape> out;
  if (!pool) return out;
  // Empty references are skipped, so positions in the result can differ from those in
  // objectToPool.
  for (const eng::ObjRef& t : pool->objectToPool)
    if (eng::Object* o = t.get()) out.push_back(shapeOf(*o));
  return out;
}

void shifted(const Shape& s, eng::Vec3 at, std::vector<HazardBox>& out) {
  // Each box is copied before it moves, leaving the shape unshifted for the next cell.
  for (HazardBox hb : s) {
    hb.box.min += at;
    hb.box.max += at;
    out.push_back(hb);
  }
}
}  // namespace

Shape shapeOf(eng::Object& root) {
  Shape s;
  collect(root, root.transform().position(), s);
  return s;
}

PoolShapes poolShapes(eng::SceneLibrary& lib, const std::string& managerTemplate, std::string& error) {
  PoolShapes p;
  eng::Object* m = lib.templateAsset(managerTemplate, error);
  auto* mgr = m ? m->getComponent<game::ObjectPoolingManager>() : nullptr;
  if (!mgr) {
    // An error already set by the template lookup is kept; this text covers a template that loads
    // without the component.
    if (error.empty()) error = managerTemplate + " has no ObjectPoolingManager";
    return p;
  }
  auto trains = shapesOf(mgr->redTrainPool.get());
  for (auto& s : shapesOf(mgr->greenTrainPool.get())) trains.push_back(s);
  p.train = trains;
  p.slantTrain = shapesOf(mgr->slantTrainPool.get());
  p.smallBarigade = shapesOf(mgr->smallBarigadePool.get());
  p.largeBarigade = shapesOf(mgr->largeBarigadePool.get());
  return p;
}

int Block::barricades() const {
  int n = 0;
  for (auto& lane : lanes) n += static_cast<int>(std::count(lane.begin(), lane.end(), ItemType::Barigade));
  return n;
}

Block blockOf(eng::Object& root) {
  Block b;
  b.name = root.name();
  // Without a BlockScript the lanes stay empty and the default gap of 150 and length of 25 remain.
  if (auto* s = root.getComponent<game::BlockScript>()) {
    b.lanes[0] = s->leftLaneItem;
    b.lanes[1] = s->centerLaneItem;
    b.lanes[2] = s->rightLaneItem;
    b.initialTrainGap = s->initialTrainGap;
    b.trainLength = s->trainLength;
  }
  b.own = shapeOf(root);
  return b;
}

game::lanes::Course courseOf(const Block& b, const PoolShapes& pools, const std::array<float, 3>& laneX,
                             bool swapped, unsigned largeMask, float length) {
  game::lanes::Course c;
  c.length = length;
  c.boxes = b.own;
  int barricade = 0;
  for (int lane = 0; lane < 3; ++lane) {
    // Swapping exchanges the outer lists and leaves the centre: lane 0 reads list 2, lane 2 reads
    // list 0. The barricade count follows the lanes as laid out, so after a swap bit 0 belongs to
    // the first barricade met from list 2 onwards.
    const auto& cells = b.lanes[swapped && lane != 1 ? 2 - lane : lane];
    for (size_t i = 0; i < cells.size(); ++i) {
      // With a gap of 150 and a length of 25, cell 2 lands at z = 200. Empty cells take up their
      // length too.
      eng::Vec3 at{laneX[static_cast<size_t>(lane)], 0, b.initialTrainGap + b.trainLength * static_cast<float>(i)};
      const std::vector<Shape>* kinds = nullptr;
      switch (cells[i]) {
        case ItemType::None: break;
        case ItemType::Train: kinds = &pools.train; break;
        case ItemType::SlantTrain: kinds = &pools.slantTrain; break;
        case ItemType::Barigade:
          kinds = (largeMask >> barricade) & 1u ? &pools.largeBarigade : &pools.smallBarigade;
          ++barricade;
          break;
      }
      // Every template a pool may pick: the runner has to get past whichever it is.
      if (kinds)
        for (const Shape& s : *kinds) shifted(s, at, c.boxes);
    }
  }
  return c;
}

float Block::contentEnd() const {
  // The longest lane sets the end, trailing empty cells included: 150 + 25 * 4 = 250 for four
  // cells. The block's own boxes can only push it further.
  float end = initialTrainGap + trainLength * static_cast<float>(std::max({lanes[0].size(), lanes[1].size(), lanes[2].size()}));
  for (auto& hb : own) end = std::max(end, hb.box.max.z);
  return end;
}

}  // namespace track_test
