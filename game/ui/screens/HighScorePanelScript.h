// The high-score panel shown after a record run: the record on a view of its own layer.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/ui/navigation/BaseMenu.h"

namespace game {

class HighScorePanelScript : public BaseMenu {
 public:
  static void describe(eng::TypeBuilder<HighScorePanelScript>& t);
  eng::Ref<eng::Text> bestScoreShow;
  void onEnable() override;
  void start() override;

 private:
  void show();
};

}  // namespace game
