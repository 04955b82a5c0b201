// Alternates the first two tips on the loading screen every 1.2 s.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"

namespace game {

class loading_tips_manager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<loading_tips_manager>& t);
  static constexpr float kTipSeconds = 1.2f;

  int i = 0;  // the next tip to show
  std::vector<std::string> texts;
  eng::Ref<eng::Text> main_text;

  void start() override;
  eng::Routine NextTip();
};

}  // namespace game
