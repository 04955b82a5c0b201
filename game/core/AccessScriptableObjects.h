// Marks its character record as owned when it starts.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/progression/CharacterData.h"

namespace game {

class AccessScriptableObjects : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<AccessScriptableObjects>& t);
  eng::Ref<CharacterData> player;
  void start() override;
};

}  // namespace game
