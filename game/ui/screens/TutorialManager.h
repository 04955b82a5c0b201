// The swipe prompts of a new player's first run: jump, slide and lane change, each shown for
// up to 2 s, until the tutorial is switched off for good (a stored flag).
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/singleton.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace game {

class TutorialManager : public eng::Component, public eng::Singleton<TutorialManager> {
 public:
  static void describe(eng::TypeBuilder<TutorialManager>& t);
  static constexpr double kPromptSeconds = 2.0;

  eng::Ref<eng::Image> upArrow;
  eng::Ref<eng::Image> DownArrow;
  eng::ObjRef LeftRight;
  bool isTutorialPlay = true;
  std::string value = "Tutorial";  // the stored key of the tutorial flag: 0 to show, 1 done

  void awake() override;

  void JumpText();
  void SlideText();
  void TiltLeftRight();
  void GameOver();
  void TutorailOff();
  void DisAbleText();

 private:
  void showPrompt(eng::Object* prompt);
};

}  // namespace game
