// What the UI pass is given to draw: shapes cut by fills, canvases letterboxed into the
// screen, widgets in hierarchy order with their tints and fades.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/ad_overlay.h"
#include "engine/render/camera.h"
#include "engine/render/ui_builder.h"
#include "engine/render/ui_icons.h"
#include "engine/render/viewport.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "tests/support/test_engine.h"

namespace {

// The area the quads of a draw list cover (quads do not overlap in these tests).
float coveredArea(const eng::UiDrawList& list) {
  // Each quad is four vertices. The second corner gives the width and the third gives the height,
  // both measured from the first, so this holds only for upright rectangles wound in that order.
  float area = 0;
  for (size_t q = 0; q < list.vertices.size(); q += 4)
    area += (list.vertices[q + 1].x - list.vertices[q].x) * (list.vertices[q + 2].y - list.vertices[q].y);
  return area;
}

// Horizontal and vertical fills shrink the quad and leave radial at 1. A radial fill keeps the
// whole quad and hands its share to the shader instead.
struct FillCase {
  const char* name;
  eng::FillMethod method;
  float fill;
  float expectedShare;  // of the rect's area
  float radial;         // what the shader is told to keep of a turn
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CoversItsShareOfTheRect) {
  const auto& c = GetParam();
  eng::UiBuilder b;
  eng::UiDrawList list;
  const eng::Rect r{100, 200, 300, 40};
  b.addImage(list, "rounded", r, {1, 1, 1, 1}, c.fill, static_cast<int>(c.method), 1);
  EXPECT_NEAR(coveredArea(list), r.w * r.h * c.expectedShare, 0.5f);
  // An empty fill covers no area and may leave no vertex to read, so the vertex checks run only
  // when something is drawn.
  if (c.expectedShare > 0) {
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_FLOAT_EQ(list.vertices[0].shape[2], c.radial);
    // The shape stays the whole rect: its centre and half size do not follow the cut.
    EXPECT_FLOAT_EQ(list.vertices[0].extra[0], 150);
    // The coordinate u is measured from the rect's centre, so the left edge of a 300 wide rect is
    // at -150 whatever the fill. If it followed the cut, rounded corners would be drawn in the
    // wrong place.
    EXPECT_FLOAT_EQ(list.vertices[0].u, -150);
  }
}

// The None row ignores its fill of 0.5 and covers everything. The last row asks for 1.7 and is
// held to the full rect.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFill,
                         ::testing::Values(FillCase{"None", eng::FillMethod::None, 0.5f, 1, 1},
                                           FillCase{"HorizontalHalf", eng::FillMethod::Horizontal, 0.5f, 0.5f, 1},
                                           FillCase{"VerticalQuarter", eng::FillMethod::Vertical, 0.25f, 0.25f, 1},
                                           FillCase{"RadialHalf", eng::FillMethod::Radial, 0.5f, 1, 0.5f},
                                           FillCase{"HorizontalEmpty", eng::FillMethod::Horizontal, 0, 0, 1},
                                           FillCase{"ClampedOver", eng::FillMethod::Vertical, 1.7f, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// Neighbouring draws with the same program join one run, so seven draws make three runs. A quad
// takes six indices: two plain boxes give 12, the circle and the bar give 12, and the two radial
// cuts and the arc give 18.
TEST(ImageSprites, PlainBoxesGetTheFlatProgramWholeRoundShapesTheBoxOneAndTheRestTheirOwn) {
  eng::UiBuilder b;
  eng::UiDrawList list;
  const eng::Rect r{0, 0, 100, 50};
  b.addImage(list, "", r, {1, 0, 0, 1}, 1, 0, 1);
  b.addImage(list, "", r, {1, 0, 0, 1}, 1, 0, 1);
  b.addImage(list, "circle", r, {1, 0, 0, 1}, 1, 0, 1);
  b.addImage(list, "bar", r, {1, 0, 0, 1}, 1, 0, 1);
  b.addImage(list, "circle", r, {1, 0, 0, 1}, 0.5f, static_cast<int>(eng::FillMethod::Radial), 1);
  b.addImage(list, "", r, {1, 0, 0, 1}, 0.5f, static_cast<int>(eng::FillMethod::Radial), 1);
  list.arc({50, 25}, 20, 4, 0, 0.5f, {1, 1, 1, 1});
  ASSERT_EQ(list.runs.size(), 3u);
  EXPECT_EQ(list.runs[0].program, eng::UiProgram::Flat);
  EXPECT_EQ(list.runs[0].indexCount, 12u);
  EXPECT_EQ(list.runs[1].program, eng::UiProgram::Box);
  EXPECT_EQ(list.runs[1].indexCount, 12u);
  // Vertex 12 is the first corner of the fourth quad, the bar. Half of its height of 50 is 25.
  EXPECT_FLOAT_EQ(list.vertices[12].shape[1], 25);  // a bar's ends are half its height round
  EXPECT_EQ(list.runs[2].program, eng::UiProgram::Shape) << "radial cuts and arcs need the full shape program";
  EXPECT_EQ(list.runs[2].indexCount, 18u);
}

// The rect is 200 x 100 and starts at 10, so the centred square of 100 runs from x 60 to 160. The
// margin of 16 on each side leaves room for soft edges.
TEST(ImageSprites, EveryIconDrawsInsideItsSquareAndUnknownNamesWarnOnce) {
  for (std::string_view name : eng::iconNames()) {
    eng::UiDrawList list;
    ASSERT_TRUE(eng::drawIcon(list, name, {10, 10, 200, 100}, {1, 1, 1, 1}, nullptr)) << name;
    ASSERT_GT(list.quadCount(), 0u) << name;
    for (auto& v : list.vertices) {
      EXPECT_GE(v.x, 60 - 16) << name;  // a 100 x 100 square centred in the rect, antialiasing aside
      EXPECT_LE(v.x, 160 + 16) << name;
    }
  }
  // Echo is turned off to keep the expected warning out of the test output. Clearing the log
  // leaves only this test's lines for the count below.
  eng::Log::setEcho(false);
  eng::Log::clear();
  eng::UiBuilder b;
  eng::UiDrawList list;
  b.addImage(list, "icon_nope", {0, 0, 10, 10}, {1, 1, 1, 1}, 1, 0, 1);
  b.addImage(list, "icon_nope", {0, 0, 10, 10}, {1, 1, 1, 1}, 1, 0, 1);
  EXPECT_EQ(list.quadCount(), 2u);  // a plain box instead
  EXPECT_EQ(eng::Log::take().size(), 1u);
}

// A row gives a window size and the place and scale that a 540 x 960 game screen should get inside
// it.
struct FitCase {
  float windowW, windowH;
  eng::Letterbox expected;
};

class Letterboxing : public ::testing::TestWithParam<FitCase> {};

// The window has y down and the letterbox has y up, so the picture's bottom edge is at windowH -
// b.y. In the 540 x 1200 window the bar is 120 high: window y 1080 maps to 0 and window y 120 maps
// to 960.
TEST_P(Letterboxing, FitsTheGameScreenCentred) {
  const auto& c = GetParam();
  eng::Letterbox b = eng::fitInside(540, 960, c.windowW, c.windowH);
  EXPECT_FLOAT_EQ(b.x, c.expected.x);
  EXPECT_FLOAT_EQ(b.y, c.expected.y);
  EXPECT_FLOAT_EQ(b.w, c.expected.w);
  EXPECT_FLOAT_EQ(b.h, c.expected.h);
  EXPECT_FLOAT_EQ(b.scale, c.expected.scale);
  // The picture's corners map back to the game screen's corners.
  eng::Vec2 bottomLeft = eng::windowToScreen({b.x, c.windowH - b.y}, c.windowW, c.windowH, 540, 960);
  eng::Vec2 topRight = eng::windowToScreen({b.x + b.w, c.windowH - b.y - b.h}, c.windowW, c.windowH, 540, 960);
  EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
  EXPECT_NEAR(bottomLeft.y, 0, 1e-3);
  EXPECT_NEAR(topRight.x, 540, 1e-3);
  EXPECT_NEAR(topRight.y, 960, 1e-3);
}

// The smaller of the two ratios sets the scale. For 270 x 960 they are 0.5 and 1, so the picture
// is 270 x 480 and the bars are (960 - 480) / 2 = 240 each.
INSTANTIATE_TEST_SUITE_P(Cases, Letterboxing,
                         ::testing::Values(FitCase{540, 960, {0, 0, 540, 960, 1}},
                                           FitCase{1080, 1920, {0, 0, 1080, 1920, 2}},
                                           FitCase{1000, 960, {230, 0, 540, 960, 1}},      // bars left and right
                                           FitCase{540, 1200, {0, 120, 540, 960, 1}},      // bars top and bottom
                                           FitCase{270, 960, {0, 240, 270, 480, 0.5f}}));

TEST(Letterboxing, WindowPointsHaveYDownAndScreenPointsYUp) {
  eng::Vec2 top = eng::windowToScreen({270, 0}, 540, 960, 540, 960);
  EXPECT_FLOAT_EQ(top.y, 960);
  // The picture starts at x 230 in this window, so a press at 100 gives -130. The result is not
  // clamped, which lets callers tell a press in the bar from one on the edge.
  eng::Vec2 inBar = eng::windowToScreen({100, 480}, 1000, 960, 540, 960);
  EXPECT_LT(inBar.x, 0);  // left of the picture: no widget there
}

TEST(CanvasMapping, FitsTheReferenceCanvasInsideOtherScreens) {
  eng::Canvas c;
  // The height is the tighter fit: 720 / 960 = 0.75 against 720 / 540 = 1.33. The canvas is then
  // 405 wide and is centred in the 720.
  eng::CanvasMapping m = eng::mapCanvas(c, 720, 720);
  EXPECT_FLOAT_EQ(m.scale, 0.75f);
  EXPECT_FLOAT_EQ(m.offsetX, (720 - 405) / 2.0f);
  EXPECT_FLOAT_EQ(m.offsetY, 0);
  // Canvas point (54, 96) is scaled by 0.75 and shifted by the offset, giving screen point (198,
  // 72). Mapping it back has to undo both steps.
  eng::Vec2 back = m.toCanvas({m.offsetX + 54 * 0.75f, 96 * 0.75f});
  EXPECT_NEAR(back.x, 54, 1e-4);
  EXPECT_NEAR(back.y, 96, 1e-4);
}

// Widgets built in code under a root canvas.
class CanvasBuild : public ::testing::Test {
 protected:
  eng::Object* canvas(const char* name, int order) {
    eng::Object* o = (*e_).createObject(name);
    o->addComponent<eng::Canvas>()->sortingOrder = order;
    return o;
  }
  // With the anchors and the pivot all at zero, the rect's x and y are plain offsets from the
  // parent's corner and its size is used as given. The expected pixels then follow directly from
  // the numbers in each test.
  eng::Object* image(eng::Object* parent, eng::Color c, eng::Rect r) {
    eng::Object* o = (*e_).createObject("img", parent);
    auto* l = o->addComponent<eng::RectLayout>();
    l->anchorMin = l->anchorMax = l->pivot = {0, 0};
    l->offset = {r.x, r.y};
    l->size = {r.w, r.h};
    o->addComponent<eng::Image>()->color = c;
    return o;
  }
  // Each call fills a new list, so a test can change a widget and build again without the earlier
  // quads adding to the count.
  eng::UiDrawList build() {
    eng::UiDrawList list;
    builder_.build(*e_, nullptr, 540, 960, list);
    return list;
  }
  testing_support::TestEngine e_;
  eng::UiBuilder builder_;
};

// The front canvas is created first on purpose: its sorting order, not its creation, must put it
// last. Vertices 0, 4 and 8 are the first corners of the three quads, and each image has its own
// colour channel to identify it.
TEST_F(CanvasBuild, DrawsInHierarchyOrderWithSortingOrderOnTop) {
  eng::Object* front = canvas("Front", 5);
  eng::Object* back = canvas("Back", 0);
  image(front, {1, 0, 0, 1}, {0, 0, 10, 10});
  image(back, {0, 1, 0, 1}, {0, 0, 10, 10});
  image(back, {0, 0, 1, 1}, {20, 0, 10, 10});
  auto list = build();
  ASSERT_EQ(list.quadCount(), 3u);
  EXPECT_FLOAT_EQ(list.vertices[0].g, 1);   // the lower sorting order first
  EXPECT_FLOAT_EQ(list.vertices[4].b, 1);   // then its later sibling
  EXPECT_FLOAT_EQ(list.vertices[8].r, 1);   // the higher order last, on top
}

// Alphas multiply down the hierarchy. The group fades the panel it sits on, 1 * 0.5, as well as
// the child inside it, 0.8 * 0.5 = 0.4. The inactive image adds no quad, which leaves two.
TEST_F(CanvasBuild, HiddenWidgetsAreSkippedAndGroupsFade) {
  eng::Object* root = canvas("Canvas", 0);
  eng::Object* panel = image(root, {1, 1, 1, 1}, {0, 0, 100, 100});
  panel->addComponent<eng::CanvasGroup>()->alpha = 0.5f;
  eng::Object* child = image(panel, {1, 1, 1, 0.8f}, {0, 0, 10, 10});
  eng::Object* hidden = image(root, {1, 1, 1, 1}, {0, 0, 10, 10});
  hidden->setActive(false);
  auto list = build();
  ASSERT_EQ(list.quadCount(), 2u);
  EXPECT_FLOAT_EQ(list.vertices[0].a, 0.5f);
  EXPECT_FLOAT_EQ(list.vertices[4].a, 0.4f);
  (void)child;
}

// Both images are white, so the vertex colours are the button tints themselves. The pressed look
// is set directly, without any pointer input.
TEST_F(CanvasBuild, ButtonTintsShowPressedAndDisabled) {
  eng::Object* root = canvas("Canvas", 0);
  eng::Object* a = image(root, {1, 1, 1, 1}, {0, 0, 10, 10});
  eng::Object* b = image(root, {1, 1, 1, 1}, {20, 0, 10, 10});
  auto* pressed = a->addComponent<eng::Button>();
  pressed->setPressedVisual(true);
  b->addComponent<eng::Button>()->interactable = false;
  auto list = build();
  ASSERT_EQ(list.quadCount(), 2u);
  EXPECT_FLOAT_EQ(list.vertices[0].r, pressed->pressedTint.r);
  EXPECT_FLOAT_EQ(list.vertices[4].a, 0.6f);  // the default disabled tint's alpha
}

// Both images sit under one canvas, but only layer 5 is in the camera's mask. In camera mode the
// image on layer 3 is dropped. In overlay mode the mask no longer applies and both are drawn.
TEST_F(CanvasBuild, CameraCanvasDrawsOnlyLayersTheCameraSees) {
  eng::Object* cam = (*e_).createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<eng::Camera>()->cullingMask = 1 << 5;
  eng::Object* root = canvas("Canvas", 0);
  root->getComponent<eng::Canvas>()->renderMode = eng::RenderMode::ScreenSpaceCamera;
  root->setLayer(5);
  image(root, {1, 1, 1, 1}, {0, 0, 10, 10})->setLayer(5);
  image(root, {1, 1, 1, 1}, {0, 0, 10, 10})->setLayer(3);
  EXPECT_EQ(build().quadCount(), 1u);
  root->getComponent<eng::Canvas>()->renderMode = eng::RenderMode::ScreenSpaceOverlay;
  EXPECT_EQ(build().quadCount(), 2u);
}

TEST_F(CanvasBuild, LayoutPlacesWidgetsInScreenPixels) {
  eng::Object* root = canvas("Canvas", 0);
  image(root, {1, 1, 1, 1}, {10, 20, 100, 50});
  eng::UiDrawList list;
  // The scale is 2, so the image's far corner goes from (110, 70) on the canvas to (220, 140) on
  // the screen. Vertices 0 and 2 are opposite corners of the quad.
  builder_.build(*e_, nullptr, 1080, 1920, list);  // twice the reference size
  ASSERT_EQ(list.quadCount(), 1u);
  EXPECT_FLOAT_EQ(list.vertices[0].x, 20);
  EXPECT_FLOAT_EQ(list.vertices[0].y, 40);
  EXPECT_FLOAT_EQ(list.vertices[2].x, 220);
  EXPECT_FLOAT_EQ(list.vertices[2].y, 140);
}

// The cover has to be the first quad, because later quads are drawn over it. Screen y runs
// upwards, so the close button's large x and y put it near the top right corner.
TEST(AdOverlay, FullScreenAdCoversTheScreenAndBannerSitsAtItsEdge) {
  eng::ads::OverlayView ad;
  ad.kind = eng::ads::OverlayKind::Interstitial;
  ad.remainingSeconds = 3.2;
  eng::ads::BannerView banner;
  banner.shown = true;
  banner.widthDp = 320;
  banner.heightDp = 50;
  eng::UiDrawList list;
  eng::buildAdOverlay(ad, banner, nullptr, 540, 960, false, list);
  ASSERT_GT(list.quadCount(), 0u);
  EXPECT_FLOAT_EQ(list.vertices[0].x, 0);  // the first quad is the whole screen
  EXPECT_FLOAT_EQ(list.vertices[2].y, 960);
  eng::Rect close = eng::adCloseButtonRect(540, 960);
  EXPECT_GT(close.y, 800);
  EXPECT_GT(close.x, 400);

  banner.position = eng::ads::BannerPosition::Top;
  // The rect's y is its lower edge, so a banner at the top has to end at 960 and one at the bottom
  // has to start at 0. Its 320 dp become 480 pixels here, 1.5 pixels for each dp.
  EXPECT_FLOAT_EQ(eng::adBannerRect(banner, 540, 960).y + eng::adBannerRect(banner, 540, 960).h, 960);
  banner.position = eng::ads::BannerPosition::Bottom;
  EXPECT_FLOAT_EQ(eng::adBannerRect(banner, 540, 960).y, 0);
  EXPECT_FLOAT_EQ(eng::adBannerRect(banner, 540, 960).w, 480);
}

}  // namespace
