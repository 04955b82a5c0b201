// The older pause screen: a 3D board that swings in and out with tweens and destroys
// itself after any of its buttons. The run's own pause panel does the real pausing.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/singleton.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class PauseScreenScript : public eng::Component, public eng::Singleton<PauseScreenScript, eng::InstanceLookup::ClaimedOnly> {
 public:
  static void describe(eng::TypeBuilder<PauseScreenScript>& t);
  static constexpr float kMoveSeconds = 0.8f;
  static constexpr double kDestroySeconds = 1.0;
  static constexpr eng::Vec3 kRestPosition{-20, 0, 3};
  static constexpr eng::Vec3 kEntryPosition{6, 0, 2};
  static constexpr eng::Vec3 kShownPosition{-20, 20, 2};
  static constexpr eng::Vec3 kBackPosition{-14, 20, 2};
  static constexpr eng::Vec3 kAwayPosition{-26, 20, 2};

  // The live pause screen, or null.
  static PauseScreenScript* instance();

  void start() override;
  void BringItForward();
  void SendItBack();
  void ResumeButtonClicked();
  void RestartButtonClicked();
  void MainMenuButtonClicked();
  void DestroyScreen();

 private:
  void leave();
};

}  // namespace game
