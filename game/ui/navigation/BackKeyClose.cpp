#include "game/ui/navigation/BackKeyClose.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"

namespace game {

namespace {
// Depth first, as the canvas draws: the last open popup found lies on top.
void lastOpen(eng::Object& o, BackKeyClose*& top) {
  if (!o.activeInHierarchy()) return;
  if (auto* p = o.getComponent<BackKeyClose>(); p && p->enabled()) top = p;
  for (eng::Object* c : o.children()) lastOpen(*c, top);
}
}  // namespace

void BackKeyClose::close() {
  if (closeButton.unset()) {
    object().setActive(false);
    return;
  }
  eng::Object* o = closeButton.get();
  eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
  if (!b || !o->activeInHierarchy() || !b->interactable) {
    // A popup must never trap the back key: hide it when its button cannot be used.
    eng::logWarning("BackKeyClose on \"", object().path(), "\": its close button is missing, hidden or not interactable; hiding the popup");
    object().setActive(false);
    return;
  }
  b->click();
}

bool BackKeyClose::closeTopmost() {
  std::vector<std::pair<int, eng::Object*>> canvases;
  for (eng::Object* root : eng::Engine::get().roots())
    if (auto* c = root->getComponent<eng::Canvas>(); c && c->enabled()) canvases.push_back({c->sortingOrder, root});
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
  BackKeyClose* top = nullptr;
  for (auto& [order, root] : canvases) lastOpen(*root, top);
  if (!top) return false;
  top->close();
  return true;
}

void BackKeyClose::describe(eng::TypeBuilder<BackKeyClose>& t) {
  t.field("closeButton", &BackKeyClose::closeButton);
}

}  // namespace game
