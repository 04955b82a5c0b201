// The components the 3D pass draws, kept as they are enabled and disabled so a frame reads a
// list instead of searching every object for them.
#pragma once

#include <vector>

namespace eng {

class MeshRenderer;
class Label3D;

// Members remember their place in the list, so leaving costs no search.
template <class T>
class LiveList {
 public:
  void add(T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(items_.size());
    items_.push_back(item);
    places_.push_back(&index);
  }
  void remove(int& index) {
    if (index < 0) return;
    const auto at = static_cast<size_t>(index);
    items_[at] = items_.back();
    places_[at] = places_.back();
    *places_[at] = index;
    items_.pop_back();
    places_.pop_back();
    index = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<int*> places_;
};

struct RenderLists {
  LiveList<MeshRenderer> renderers;  // active and enabled
  LiveList<Label3D> labels;
};

}  // namespace eng
