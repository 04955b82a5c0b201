// How a shown ad looks in the window: a full-screen interstitial or rewarded video with a
// countdown and a close button, and a banner strip at the top or bottom. Laid out on the
// 540 x 960 reference canvas fitted into the screen, like the game's own UI.
#pragma once

#include "engine/adsdk/ad_sdk.h"
#include "engine/render/ui_draw_list.h"

namespace eng {

class FontAtlas;

// The close button of a full-screen ad, in screen pixels (y up).
Rect adCloseButtonRect(int screenW, int screenH);
// The banner's strip in screen pixels; a banner's dp are taken as reference-canvas units
// times 1.5 (a phone is about 360 dp wide).
Rect adBannerRect(const ads::BannerView& banner, int screenW, int screenH);

void buildAdOverlay(const ads::OverlayView& overlay, const ads::BannerView& banner, const FontAtlas* font,
                    int screenW, int screenH, bool closePressed, UiDrawList& out);

}  // namespace eng
