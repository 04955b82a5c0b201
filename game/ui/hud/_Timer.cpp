#include "game/ui/hud/_Timer.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/ui/widgets_util.h"

namespace game {

void _Timer::onEnable() {
  eng::DateTime now = eng::Engine::get().now();
  int minutesSinceMidnight = now.hour * 60 + now.minute;
  hours = minutesSinceMidnight / 60;
  mints = minutesSinceMidnight % 60;
  seconds = eng::Engine::get().now().second;
  // The count wraps only when it reaches 1; a reading at the top of a minute counts down
  // from 60, as the minute part does, instead of falling below zero for good.
  if (seconds == 0) seconds = 60;
  invokeRepeating("UpdateTimer", 0.1, 1.0);
}

// Each enable starts the refresh anew, so the one from an earlier enable must not go on
// beside it (the label would count twice as fast).
void _Timer::onDisable() { cancelInvoke("UpdateTimer"); }

void _Timer::UpdateTimer() {
  bool wrapped = false;
  if (seconds == 1) {
    seconds = 59;
    wrapped = true;
    // A minute count of 60 is the top of the hour again: carry it into the hours instead
    // of letting the minute part fall below zero.
    if (mints == 0 || mints == 60) {
      hours += 1;
      if (mints == 60) mints = 0;
    }
    mints += 1;
  } else {
    seconds -= 1;
  }
  int minutePart = 60 - mints;
  std::string first, second;
  if (seconds >= 10 || wrapped) {
    first = minutePart <= 9 ? " : 0" : " : ";
    second = " : ";
  } else {
    first = " : ";
    second = " : 0";
  }
  label_ = std::to_string(24 - hours) + first + std::to_string(minutePart) + second + std::to_string(seconds);
  setText(timerText, label_);
}

void _Timer::describe(eng::TypeBuilder<_Timer>& t) {
  t.field("timerText", &_Timer::timerText).method("UpdateTimer", &_Timer::UpdateTimer);
}

}  // namespace game
