// Lines up the active children of an object side by side, in child order, centred in the
// object's rect: a row of any length (a short word or a long one) stays centred. Each child
// keeps its own size and vertical offset; the row is arranged after the frame's updates.
#pragma once

#include "engine/core/object.h"

namespace eng {

class RowLayout : public Component {
 public:
  float spacing = 8;  // canvas units between neighbours
  void lateUpdate() override { arrange(); }
  void arrange();
};

void registerRowLayout();

}  // namespace eng
