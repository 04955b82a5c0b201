// The game's icons, drawn from shapes rather than images: each icon is a few rounded boxes,
// ellipses, arcs, triangles and capsules in a 100 x 100 box, in its own colours times the
// Image colour (white keeps them as designed).
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/ui_draw_list.h"

namespace eng {

class FontAtlas;

// Draws the named icon ("icon_pause", ...) centred in the rect, as large as fits. False,
// drawing nothing, for a name that is not an icon.
bool drawIcon(UiDrawList& out, std::string_view name, const Rect& rect, Color tint, const FontAtlas* font);
std::vector<std::string_view> iconNames();

// A lettered tile: "tile:#rrggbb:TEXT" draws a rounded tile of that colour (times the tint)
// with TEXT in bold white on it, as large as fits. False, drawing nothing, for another name
// or a malformed one.
bool drawTile(UiDrawList& out, std::string_view sprite, const Rect& rect, Color tint, const FontAtlas* font);

}  // namespace eng
