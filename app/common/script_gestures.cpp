// Finger gestures at the centre of the screen, touch and pointer both, as a phone gives them.
#include <algorithm>
#include <cmath>

#include "app/common/script.h"
#include "app/common/script_commands.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"

namespace app {
namespace {

using Steps = std::vector<std::pair<int, std::function<void()>>>;

// Each helper feeds the touch, always as finger 0, before the pointer, so the game's touch code
// and its pointer code see the same gesture.
void fingerDown(eng::Input& in, eng::Vec2 p) {
  in.touchDown(0, p);
  in.pointerDown(p);
}
void fingerMove(eng::Input& in, eng::Vec2 p) {
  in.touchMove(0, p);
  in.pointerMove(p);
}
void fingerUp(eng::Input& in, eng::Vec2 p) {
  in.touchUp(0, p);
  in.pointerUp(p);
}

// 200 px in 0.1 s, then lifted.
bool swipeCommand(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 2) return r.fail("usage: swipe up|down|left|right");
  const std::string& dir = l.words[1];
  // The offset from the centre in pixels; y grows upwards, so "up" is positive.
  eng::Vec2 d;
  if (dir == "up") d = {0, 200};
  else if (dir == "down") d = {0, -200};
  else if (dir == "left") d = {-200, 0};
  else if (dir == "right") d = {200, 0};
  else return r.fail("swipe: the direction must be up, down, left or right");
  auto& in = r.engine().input();
  eng::Vec2 c = r.screenCentre();
  // At 60 fps this is 6 frames. At least 1 is kept because the loop below divides by it: 4 fps
  // would otherwise round 0.4 down to 0.
  int moveFrames = std::max(1, static_cast<int>(std::lround(0.1 * r.options().fps)));
  Steps steps;
  steps.push_back({0, [&in, c] { fingerDown(in, c); }});
  for (int i = 1; i <= moveFrames; ++i) {
    // The last move has a share of 1 and lands on the end point, where the finger is then lifted.
    eng::Vec2 p = c + d * (static_cast<float>(i) / static_cast<float>(moveFrames));
    steps.push_back({i, [&in, p] { fingerMove(in, p); }});
  }
  eng::Vec2 end = c + d;
  steps.push_back({moveFrames + 1, [&in, end] { fingerUp(in, end); }});
  // At 60 fps the press is in frame 0, the moves in 1 to 6 and the lift in 7, so 8 frames are
  // needed for the lift to be run.
  r.gesture(steps, moveFrames + 2);
  return true;
}

// One quick tap, or two 0.1 s apart.
bool taps(ScriptRunner& r, const ScriptLine& l, int count) {
  if (l.words.size() != 1) return r.fail(l.words[0] + " takes no arguments");
  auto& in = r.engine().input();
  eng::Vec2 c = r.screenCentre();
  const double fps = r.options().fps;
  int hold = std::max(1, static_cast<int>(std::ceil(0.05 * fps)));
  // At 60 fps hold is 3 and gap 6. The gap is always longer than the hold, so the first tap is
  // lifted before the second begins and the steps stay in the frame order that gesture needs.
  int gap = std::max(hold + 1, static_cast<int>(std::lround(0.1 * fps)));
  Steps steps;
  for (int i = 0; i < count; ++i) {
    steps.push_back({i * gap, [&in, c] { fingerDown(in, c); }});
    steps.push_back({i * gap + hold, [&in, c] { fingerUp(in, c); }});
  }
  // Ends one frame after the last lift is fed: at 60 fps a tap takes 4 frames, and a double tap 6
  // + 3 + 1 = 10.
  r.gesture(steps, (count - 1) * gap + hold + 1);
  return true;
}

bool tapCommand(ScriptRunner& r, const ScriptLine& l) { return taps(r, l, 1); }
bool doubletapCommand(ScriptRunner& r, const ScriptLine& l) { return taps(r, l, 2); }

}  // namespace

void addGestureCommands(CommandTable& t) {
  t.add("swipe", swipeCommand);
  t.add("tap", tapCommand);
  t.add("doubletap", doubletapCommand);
}

}  // namespace app
