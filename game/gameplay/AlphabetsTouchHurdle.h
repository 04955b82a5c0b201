// On letters: a letter placed inside a train hops up and forward until it is clear.
#pragma once

#include "engine/core/object.h"

namespace game {

class AlphabetsTouchHurdle : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
