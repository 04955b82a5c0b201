// Fitting the game's screen (540 x 960 by default) into a window of any size: scaled to
// fit, centred, with bars on the sides or top and bottom. Window points have y down (as
// windowing systems give them); the game's screen has y up.
#pragma once

#include "engine/core/math.h"

namespace eng {

struct Letterbox {
  float x = 0, y = 0;  // offset of the picture inside the target, from its bottom-left
  float w = 0, h = 0;  // size of the picture
  float scale = 1;     // target units per game-screen pixel
};

inline Letterbox fitInside(float contentW, float contentH, float targetW, float targetH) {
  Letterbox b;
  if (contentW <= 0 || contentH <= 0 || targetW <= 0 || targetH <= 0) return b;
  b.scale = std::min(targetW / contentW, targetH / contentH);
  b.w = contentW * b.scale;
  b.h = contentH * b.scale;
  b.x = (targetW - b.w) * 0.5f;
  b.y = (targetH - b.h) * 0.5f;
  return b;
}

// A window point (y down) to game-screen pixels (y up). Points in the bars map outside
// 0..screen size, where no widget is hit.
inline Vec2 windowToScreen(Vec2 windowPoint, float windowW, float windowH, float screenW, float screenH) {
  Letterbox b = fitInside(screenW, screenH, windowW, windowH);
  if (b.scale <= 0) return {};
  float yUp = windowH - windowPoint.y;
  return {(windowPoint.x - b.x) / b.scale, (yUp - b.y) / b.scale};
}

}  // namespace eng
