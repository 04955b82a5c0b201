// Checks that texts sit inside their widgets: each Text's ink (its glyphs as drawn, without
// the distance border) must stay inside the text's own rect, and keep a margin from the
// edges of the widget it is drawn on (the nearest image at or above it: a button, a panel).
#pragma once

#include <string>
#include <vector>

#include "engine/render/font_atlas.h"

namespace eng {

class Object;

struct TextFitFault {
  std::string path, text, problem;
};

struct TextFitReport {
  int checked = 0;
  std::vector<TextFitFault> faults;
};

// Every Text under `root`, shown or hidden (a hidden popup is laid out all the same).
// `marginUnits` is the least room, in canvas units, between ink and a widget's edge.
void checkTextFit(const FontAtlas& font, const Object& root, float marginUnits, TextFitReport& out);

}  // namespace eng
