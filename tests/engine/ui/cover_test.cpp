// What lies over a button: the click routing and the runner's press must agree on it.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/support/test_engine.h"

namespace {

enum class Over { Nothing, BlockingImage, ClickThroughImage, FadedOutGroup, OwnIcon, OtherButton };

struct Case {
  Over over;
  bool reached;
};

class ButtonCover : public ::testing::TestWithParam<Case> {};

eng::Object* widget(eng::Engine& e, eng::Object* parent, const char* name, eng::Vec2 size) {
  eng::Object* o = e.createObject(name);
  o->setParent(parent);
  o->addComponent<eng::RectLayout>()->size = size;
  return o;
}

TEST_P(ButtonCover, APressReachesTheButtonExactlyWhenAClickAtItsCentreWould) {
  testing_support::TestEngine te;
  eng::Engine& e = *te;
  eng::Object* canvas = e.createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  eng::Object* play = widget(e, canvas, "Play", {200, 80});
  auto* button = play->addComponent<eng::Button>();
  play->addComponent<eng::Image>();

  // Later children draw on top, so they are what a click meets first.
  switch (GetParam().over) {
    case Over::Nothing: break;
    case Over::BlockingImage: widget(e, canvas, "Backdrop", {540, 960})->addComponent<eng::Image>(); break;
    case Over::ClickThroughImage:
      widget(e, canvas, "Glow", {540, 960})->addComponent<eng::Image>()->raycastTarget = false;
      break;
    case Over::FadedOutGroup: {
      eng::Object* popup = widget(e, canvas, "Popup", {540, 960});
      popup->addComponent<eng::Image>();
      popup->addComponent<eng::CanvasGroup>()->alpha = 0;
      break;
    }
    case Over::OwnIcon: widget(e, play, "Icon", {40, 40})->addComponent<eng::Image>(); break;
    case Over::OtherButton: widget(e, canvas, "Badge", {60, 60})->addComponent<eng::Button>(); break;
  }
  te.frames(1);

  const eng::UiSystem& ui = e.ui();
  const bool clickReaches = ui.hitTest({270, 480}, 540, 960) == button;
  EXPECT_EQ(clickReaches, GetParam().reached);
  EXPECT_EQ(ui.coverOf(*button, 540, 960) == nullptr, GetParam().reached);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonCover,
                         ::testing::Values(Case{Over::Nothing, true}, Case{Over::BlockingImage, false},
                                           Case{Over::ClickThroughImage, true}, Case{Over::FadedOutGroup, true},
                                           Case{Over::OwnIcon, true}, Case{Over::OtherButton, false}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

// A landscape window shows the portrait canvas in its middle: only a widget laid over the whole
// canvas (a backdrop) reaches into the margins, for drawing and for clicks alike.
TEST(WideWindow, OnlyBackdropsReachPastTheCanvasAndButtonsThereCannotBePressed) {
  testing_support::TestEngine te;
  eng::Engine& e = *te;
  eng::Object* canvas = e.createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  eng::Object* side = widget(e, canvas, "Side", {84, 84});
  side->getComponent<eng::RectLayout>()->anchorMin = side->getComponent<eng::RectLayout>()->anchorMax = {0, 1};
  side->getComponent<eng::RectLayout>()->offset = {-60, -230};  // a closed slide-out button
  auto* sideButton = side->addComponent<eng::Button>();
  side->addComponent<eng::Image>();
  te.frames(1);
  const eng::UiSystem& ui = e.ui();
  // At 1280 x 720 the canvas is 405 px wide from x = 437.5; the button's centre lands at x = 392.
  EXPECT_FALSE(ui.blocksPointer({392, 547}, 1280, 720)) << "a click beside the canvas reaches nothing drawn";
  EXPECT_FALSE(ui.centreOnScreen(*sideButton, 1280, 720));
  EXPECT_FALSE(ui.centreOnScreen(*sideButton, 540, 960));
  EXPECT_NE(ui.coverOf(*sideButton, 1280, 720), nullptr);

  eng::Object* dim = e.createObject("Dim");
  dim->setParent(canvas);
  auto* l = dim->addComponent<eng::RectLayout>();
  l->anchorMin = {0, 0};
  l->anchorMax = {1, 1};
  l->size = {0, 0};
  dim->addComponent<eng::Image>();
  te.frames(1);
  EXPECT_TRUE(eng::canvasOf(*dim)->isBackdrop(eng::canvasRect(*dim)));
  EXPECT_TRUE(ui.blocksPointer({20, 20}, 1280, 720)) << "the dim takes clicks in the margin";
  EXPECT_NE(ui.coverOf(*sideButton, 540, 960), nullptr);
  const eng::Rect shown = eng::shownRect(*dim, 1280, 720);
  EXPECT_LE(shown.x, -(1280.0f / 0.75f - 540) / 2 + 0.5f) << "the dim reaches the window's left edge";
  EXPECT_GE(shown.x + shown.w, 540 + (1280.0f / 0.75f - 540) / 2 - 0.5f);
}

}  // namespace
