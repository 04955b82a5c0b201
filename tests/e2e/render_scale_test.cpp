// The 3D pass at a lower render scale: drawn smaller, stretched over the whole picture, while
// the UI over it stays at the window's own resolution.
#include <gtest/gtest.h>

#include "tests/e2e/window_harness.h"

namespace {

using e2e::Picture;
using e2e::Region;
using e2e::Rgb;

bool nearWhite(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
bool black(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }

TEST(RenderScale, ALowerScaleRedrawsTheWorldSmallerButNotTheTextAndFillsThePicture) {
  Picture at[2];
  const char* scales[2] = {"1", "0.6"};
  for (int i = 0; i < 2; ++i) {
    e2e::WindowSession run;
    auto r = run.run("frames 2\nscreenshot " + run.path("shot.png") + "\nquit\n",
                     {"--data-root", e2e::fixturesRoot(), "--scene", "Window Test", "--render-scale", scales[i]});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    at[i] = run.picture("shot.png");
    ASSERT_FALSE(at[i].empty());
  }
  const Picture& full = at[0];
  const Picture& scaled = at[1];
  const Region whole{0, 0, full.width(), full.height()};
  // Stretched over the whole picture: no corner left unpainted.
  EXPECT_LT(scaled.share(whole, black), 0.001);
  for (Region corner : {Region{0, 0, 40, 40}, Region{500, 0, 540, 40}, Region{0, 920, 40, 960}, Region{500, 920, 540, 960}})
    EXPECT_LT(scaled.mean(corner).distance(full.mean(corner)), 25);
  // The rails and sleepers, drawn with fewer pixels, land a little apart from where they were.
  const Region track{60, 600, 480, 780};
  EXPECT_GT(scaled.differingShare(full, track), 0.03);
  // The score's white letters are where they were, as crisp.
  const Region score{90, 35, 450, 105};
  const int white = full.count(score, nearWhite);
  ASSERT_GT(white, 800);
  EXPECT_NEAR(scaled.count(score, nearWhite), white, white * 0.05);
}

}  // namespace
