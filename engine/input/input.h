// Pointer, touches and keys. A backend (the window, or the headless runner's script) feeds
// events at any time; they take effect at the next frame, so a component sees a press or a
// release for exactly one frame. Positions are screen pixels with y growing upwards.
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class Key { Escape, Left, Right, Up, Down, Space, W, A, S, D, Return, P, Count };
const char* keyName(Key k);
bool keyFromName(std::string_view name, Key& out);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  // Quick successive taps at one spot: 1 for the first, 2 for a double tap, ...
  int tapCount = 1;
};

class Input {
 public:
  // Taps closer than this in time and space count as successive taps.
  static constexpr double kMultiTapSeconds = 0.5;
  static constexpr float kMultiTapPixels = 60.0f;

  // ---- queries (this frame) ----
  bool getKeyDown(Key k) const { return keysDown_[static_cast<int>(k)]; }
  bool getKey(Key k) const { return keysHeld_[static_cast<int>(k)]; }
  bool anyKeyDown() const;
  bool getMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
  bool getMouseButtonUp(int button) const { return button == 0 && pointerUp_; }
  bool getMouseButton(int button) const { return button == 0 && pointerHeld_; }
  Vec2 mousePosition() const { return pointerPos_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // A phone build locks the orientation; the desktop keeps a portrait window anyway.
  void setPortrait(bool portrait) { portrait_ = portrait; }
  bool portrait() const { return portrait_; }
  void setScreenSize(int w, int h) {
    screenWidth_ = w;
    screenHeight_ = h;
  }

  // ---- feeding ----
  void keyDown(Key k) { queue_.push_back({Ev::KeyDown, k, {}, 0}); }
  void keyUp(Key k) { queue_.push_back({Ev::KeyUp, k, {}, 0}); }
  void pointerDown(Vec2 p) { queue_.push_back({Ev::PointerDown, Key::Count, p, 0}); }
  void pointerMove(Vec2 p) { queue_.push_back({Ev::PointerMove, Key::Count, p, 0}); }
  void pointerUp(Vec2 p) { queue_.push_back({Ev::PointerUp, Key::Count, p, 0}); }
  void touchDown(int finger, Vec2 p) { queue_.push_back({Ev::TouchDown, Key::Count, p, finger}); }
  void touchMove(int finger, Vec2 p) { queue_.push_back({Ev::TouchMove, Key::Count, p, finger}); }
  void touchUp(int finger, Vec2 p) { queue_.push_back({Ev::TouchUp, Key::Count, p, finger}); }
  // Forgets held keys, buttons and fingers (focus lost).
  void releaseAll();

  // ---- frame ----
  // Applies queued events. An event that would hide another one of this frame (a press
  // and a release of the same button or finger) waits for the next frame, so quick taps
  // are never lost.
  void beginFrame(double realTime);

 private:
  enum class Ev { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp };
  struct Event {
    Ev type;
    Key key;
    Vec2 pos;
    int finger;
  };
  Touch* findTouch(int finger);

  bool keysDown_[static_cast<int>(Key::Count)] = {};
  bool keysHeld_[static_cast<int>(Key::Count)] = {};
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  Vec2 pointerPos_;
  std::vector<Touch> touches_;
  std::deque<Event> queue_;
  int screenWidth_ = 540, screenHeight_ = 960;
  bool portrait_ = true;
  // The last finished tap, for tap counts.
  double lastTapTime_ = -1e9;
  Vec2 lastTapPos_;
  int lastTapCount_ = 0;
};

}  // namespace eng
