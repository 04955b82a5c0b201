/*
 * Sends the runner one command per swipe, as soon as the finger is far enough from its start.
 * m_IsSwiping links the frames: a Began phase sets it, and a fired swipe or an Ended phase clears
 * it.
 */
#include "game/runner/SwipeController.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "game/runner/PlayerScript.h"

namespace game {

void SwipeController::update() {
  const eng::Input& in = eng::Engine::get().input();
  if (in.touchCount() != 1) return;
  const eng::Touch& finger = in.getTouch(0);

  // No screen-state or phase test here: the commands guard themselves.
  if (m_IsSwiping) {
    // Both axes are divided by the width, so the threshold is equal in each direction: 20 pixels
    // on a screen 1000 wide.
    eng::Vec2 d = (finger.position - m_StartingTouch) / static_cast<float>(in.screenWidth());
    if (d.length() > kSwipeScreenWidths) {
      if (PlayerScript* player = PlayerScript::instance()) {
        if (std::fabs(d.y) > std::fabs(d.x)) {
          if (d.y < 0)
            player->DownSwiped();
          else
            player->UpSwiped();
        } else if (d.x < 0) {
          player->LeftSwiped();
        } else {
          player->RightSwiped();
        }
      }
      m_IsSwiping = false;
    }
  }

  // Read after the distance test, so a finger that lifts far enough away still fires in its last
  // frame.
  if (finger.phase == eng::TouchPhase::Began) {
    m_StartingTouch = finger.position;
    m_IsSwiping = true;
  } else if (finger.phase == eng::TouchPhase::Ended) {
    m_IsSwiping = false;
  }
}

}  // namespace game
