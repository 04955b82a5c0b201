/*
 * Adds up the widths of the active children that have a RectLayout, then places them from left to
 * right.
 */
#include "engine/ui/row_layout.h"

#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/widgets.h"

namespace eng {

void RowLayout::arrange() {
  std::vector<RectLayout*> items;
  float total = 0;
  for (Object* c : object().children()) {
    if (!c->activeSelf()) continue;
    if (auto* l = c->getComponent<RectLayout>()) {
      items.push_back(l);
      total += l->size.x;
    }
  }
  if (items.empty()) return;
  total += spacing * static_cast<float>(items.size() - 1);
  // Widths 40 and 60 with spacing 8 total 108: x starts at -54 and the centres land at -34 and 24.
  float x = -total * 0.5f;
  for (RectLayout* l : items) {
    l->anchorMin = l->anchorMax = {0.5f, 0.5f};
    l->pivot = {0.5f, 0.5f};
    l->offset.x = x + l->size.x * 0.5f;
    x += l->size.x + spacing;
  }
}

void registerRowLayout() { Registry::get().add<RowLayout>("RowLayout").field("spacing", &RowLayout::spacing); }

}  // namespace eng
