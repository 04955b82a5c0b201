// A label that counts down toward the day change, when the next daily word comes.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace game {

class _Timer : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<_Timer>& t);
  int hours = 0;
  int mints = 0;
  int seconds = 0;
  eng::Ref<eng::Text> timerText;

  void onEnable() override;
  void onDisable() override;
  void UpdateTimer();
  // The label for the current counts after one refresh step (for tests and the refresh).
  const std::string& label() const { return label_; }

 private:
  std::string label_;
};

}  // namespace game
