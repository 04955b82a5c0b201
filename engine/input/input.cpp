/*
 * Turns queued key, pointer and touch events into state that holds for one frame. beginFrame
 * clears last frame's down and up marks and ended fingers, then takes events in order until a key,
 * the pointer or a finger would change twice; the rest stays queued. A press and release that
 * arrive together therefore show in two frames.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace eng {

namespace {
// Indexed by the value of Key, so the order must match the enum.
const char* const kKeyNames[] = {"escape", "left", "right", "up", "down", "space",
                                 "w",      "a",    "s",     "d",  "return", "p"};
}

const char* keyName(Key k) {
  int i = static_cast<int>(k);
  return i >= 0 && i < static_cast<int>(Key::Count) ? kKeyNames[i] : "?";
}

bool keyFromName(std::string_view name, Key& out) {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i)
    if (name == kKeyNames[i]) {
      out = static_cast<Key>(i);
      return true;
    }
  return false;
}

bool Input::anyKeyDown() const {
  return std::any_of(std::begin(keysDown_), std::end(keysDown_), [](bool b) { return b; });
}

Touch* Input::findTouch(int finger) {
  // Lifted fingers stay listed until the next beginFrame; a late move must not revive them.
  for (auto& t : touches_)
    if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Input::releaseAll() {
  // Touches end as Canceled here, without the tap record a TouchUp leaves, so the next touch does
  // not count on from them.
  queue_.clear();
  std::fill(std::begin(keysHeld_), std::end(keysHeld_), false);
  if (pointerHeld_) pointerUp_ = true;
  pointerHeld_ = false;
  for (auto& t : touches_) t.phase = TouchPhase::Canceled;
}

void Input::beginFrame(double realTime) {
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  pointerDown_ = pointerUp_ = false;
  // Fingers that ended last frame are gone; the rest hold still until they move.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  bool keyChanged[static_cast<int>(Key::Count)] = {};
  bool pointerChanged = false;
  std::vector<int> fingersChanged;
  auto fingerChanged = [&](int f) { return std::find(fingersChanged.begin(), fingersChanged.end(), f) != fingersChanged.end(); };

  while (!queue_.empty()) {
    // Popped only after handling, so an early return leaves this event first for the next frame:
    // with space down and up both queued, this frame takes the down and the next one the up.
    Event e = queue_.front();
    switch (e.type) {
      case Ev::KeyDown:
      case Ev::KeyUp: {
        int k = static_cast<int>(e.key);
        if (keyChanged[k]) return;  // the rest waits for the next frame
        keyChanged[k] = true;
        if (e.type == Ev::KeyDown) {
          // A repeated down for a held key makes no new mark.
          if (!keysHeld_[k]) keysDown_[k] = true;
          keysHeld_[k] = true;
        } else {
          keysHeld_[k] = false;
        }
        break;
      }
      case Ev::PointerDown:
        if (pointerChanged) return;
        pointerChanged = true;
        pointerPos_ = e.pos;
        if (!pointerHeld_) pointerDown_ = true;
        pointerHeld_ = true;
        break;
      case Ev::PointerUp:
        if (pointerChanged) return;
        pointerChanged = true;
        pointerPos_ = e.pos;
        if (pointerHeld_) pointerUp_ = true;
        pointerHeld_ = false;
        break;
      case Ev::PointerMove:
        pointerPos_ = e.pos;
        break;
      case Ev::TouchDown: {
        if (fingerChanged(e.finger)) return;
        fingersChanged.push_back(e.finger);
        Touch t;
        t.fingerId = e.finger;
        t.position = e.pos;
        t.phase = TouchPhase::Began;
        // The gap runs from the last lift to this landing, both in frame time. Close enough in
        // time and place, a second tap counts 2 and a third 3.
        bool successive = realTime - lastTapTime_ <= kMultiTapSeconds &&
                          Vec2::distance(e.pos, lastTapPos_) <= kMultiTapPixels;
        t.tapCount = successive ? lastTapCount_ + 1 : 1;
        touches_.push_back(t);
        break;
      }
      case Ev::TouchMove: {
        Touch* t = findTouch(e.finger);
        if (t) {
          // Moves add up within a frame: x from 10 to 13 to 17 gives 7.
          t->deltaPosition = t->deltaPosition + (e.pos - t->position);
          t->position = e.pos;
          // Began wins, so a finger that lands and moves in one frame is still seen landing.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      }
      case Ev::TouchUp: {
        if (fingerChanged(e.finger)) return;
        fingersChanged.push_back(e.finger);
        Touch* t = findTouch(e.finger);
        if (t) {
          t->deltaPosition = t->deltaPosition + (e.pos - t->position);
          t->position = e.pos;
          t->phase = TouchPhase::Ended;
          lastTapTime_ = realTime;
          lastTapPos_ = e.pos;
          lastTapCount_ = t->tapCount;
        }
        break;
      }
    }
    queue_.pop_front();
  }
}

}  // namespace eng
