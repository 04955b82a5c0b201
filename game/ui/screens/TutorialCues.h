// Calls the tutorial's prompts by name as the first run's runner passes set distances, and
// ends the tutorial for good when that run ends.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace game {

struct TutorialCue {
  float distance = 0;  // units run since the run began
  std::string prompt;  // a TutorialManager method: "JumpText", "SlideText", "TiltLeftRight"
  static void describe(eng::RecordFields<TutorialCue>& f) {
    f.field("distance", &TutorialCue::distance).field("prompt", &TutorialCue::prompt);
  }
};

class TutorialCues : public eng::Component {
 public:
  static void describe(eng::TypeBuilder<TutorialCues>& t);
  std::vector<TutorialCue> cues;  // in order of distance

  void update() override;

 private:
  bool running_ = false;
  float startZ_ = 0;
  size_t next_ = 0;
};

}  // namespace game
