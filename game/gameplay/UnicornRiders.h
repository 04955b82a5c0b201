// Shows the riders' container while a unicorn run is on (and no jetpack flies), so the
// rider disappears again when the runner's own model comes back.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class UnicornRiders : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<UnicornRiders>& t);
  eng::ObjRef riders;

  void lateUpdate() override;
};

}  // namespace game
