// How the run reaches the daily letter challenge. The challenge subsystem installs a link
// once (at registration); each call then asks its live manager. With no link installed, or
// no live manager, dailyChallenge() answers null and the run simply goes on without letters.
#pragma once

#include "engine/core/handle.h"

namespace eng {
class Object;
}

namespace game {

class DailyChallengeLink {
 public:
  virtual ~DailyChallengeLink() = default;
  // True while a challenge manager is live in the scene.
  virtual bool present() = 0;
  // The next letter object to place ahead of the runner, or null.
  virtual eng::Object* GetAlphabet() = 0;
  virtual bool isChallengeComplete() = 0;
  virtual void UpdateIndexValue(int index) = 0;
  virtual void Initialize_Challenge_Data() = 0;
  virtual eng::ObjRef dailyChallengePanel() = 0;
};

// Installs (or, with null, removes) the link; the caller keeps it alive.
void setDailyChallengeLink(DailyChallengeLink* link);
// The link when it has a live manager behind it, else null.
DailyChallengeLink* dailyChallenge();

}  // namespace game
