// Lays text out in lines for the SDF font atlas: words wrap at the box width, '\n' breaks a
// line, each line is aligned left, centred or right. Units are whatever the font size is
// given in (canvas units for the UI, world units for 3D labels); y grows upwards.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/ui/widgets.h"

namespace eng {

struct PlacedGlyph {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextLayoutParams {
  FontStyle style = FontStyle::Regular;
  float fontSize = 32;
  TextAlign align = TextAlign::Center;
  float boxWidth = 0;  // <= 0: no wrapping; alignment is about x = 0
  float lineSpacing = 1;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;   // of the widest line
  float height = 0;  // of every line box together
  int lines = 0;
};

// The first line box's top is y = 0; lines go down. With a box width, x runs 0..boxWidth.
void layoutText(const FontAtlas& font, std::string_view utf8, const TextLayoutParams& p, TextBlock& out);

}  // namespace eng
