// Courses for the lane planner built from block templates: the lane lists laid out with
// the pools' real obstacle volumes, plus any volumes the block template carries itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_library.h"
#include "game/track/ItemType.h"
#include "game/track/lane_planner.h"

namespace eng {
class Object;
}

namespace track_test {

// The volumes of one obstacle, relative to the point its pool member is placed at.
using Shape = std::vector<game::lanes::HazardBox>;

// What every cell kind can be: a train is red or green, a barricade small or large.
struct PoolShapes {
  std::vector<Shape> train, slantTrain, smallBarigade, largeBarigade;
};

// Every hazard volume in a template's tree, relative to its root.
Shape shapeOf(eng::Object& root);
// The six pools' templates, read from the ObjectPoolingManager template.
PoolShapes poolShapes(eng::SceneLibrary& lib, const std::string& managerTemplate, std::string& error);

struct Block {
  std::string name;
  std::vector<game::ItemType> lanes[3];
  float initialTrainGap = 150, trainLength = 25;
  Shape own;  // volumes the template carries itself (water, tunnels, ...)
  int barricades() const;
  float contentEnd() const;  // the far end of the furthest volume, from the block root
};
Block blockOf(eng::Object& root);

// One way the block can come out: swapped or not, and the size of each barricade cell in
// lane order (bit k set: the k-th barricade is large).
game::lanes::Course courseOf(const Block& b, const PoolShapes& pools, const std::array<float, 3>& laneX,
                             bool swapped, unsigned largeMask, float length);

}  // namespace track_test
