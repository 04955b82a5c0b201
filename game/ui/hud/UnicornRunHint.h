// The run-start hint that a double tap starts a unicorn run: shown only to a player who has
// one to spend, for a few seconds, and gone once a unicorn run starts or the stock runs out.
#pragma once

#include "engine/core/object.h"

namespace game {

class UnicornRunHint : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<UnicornRunHint>& t);
  float showSeconds = 4;

  void onEnable() override;
  void update() override;
  void Hide();

 private:
  float shownSeconds_ = 0;
};

}  // namespace game
