// Small helpers for game code that writes to scene widgets through references: a widget
// that is gone is skipped (the engine logs gone references where it matters).
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

inline void setText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* w = t.get()) w->text = s;
}

// The Button on an object, for its interactable flag.
inline void setInteractable(const eng::ObjRef& o, bool on) {
  if (eng::Object* obj = o.get())
    if (auto* b = obj->getComponent<eng::Button>()) b->interactable = on;
}

}  // namespace game
