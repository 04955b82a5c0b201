// The font atlas bakes DejaVu Sans into a distance field and text lays out in lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/font_atlas.h"
#include "engine/render/text_layout.h"

namespace {

std::vector<uint8_t> readFont(const char* name) {
  std::ifstream in(std::string("/usr/share/fonts/truetype/dejavu/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BakedFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto regular = readFont("DejaVuSans.ttf"), bold = readFont("DejaVuSans-Bold.ttf");
    if (regular.empty() || bold.empty()) return;
    font_ = new eng::FontAtlas();
    std::string error;
    if (!font_->bake(regular, bold, error)) ADD_FAILURE() << error;
  }
  static void TearDownTestSuite() { delete font_; }
  void SetUp() override {
    if (!font_) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  // The atlas texel under a glyph's quad at a fraction of its width and height.
  static uint8_t texel(const eng::Glyph& g, float fx, float fy) {
    float u = g.u0 + (g.u1 - g.u0) * fx, v = g.v0 + (g.v1 - g.v0) * fy;
    int x = static_cast<int>(u * static_cast<float>(font_->width()));
    int y = static_cast<int>(v * static_cast<float>(font_->height()));
    return font_->pixels()[static_cast<size_t>(y) * static_cast<size_t>(font_->width()) + static_cast<size_t>(x)];
  }
  static eng::FontAtlas* font_;
};
eng::FontAtlas* BakedFont::font_ = nullptr;

TEST_F(BakedFont, HasEveryPrintableAsciiLetterInBothStyles) {
  for (uint32_t c = 33; c < 127; ++c) {
    EXPECT_TRUE(font_->has(eng::FontStyle::Regular, c)) << static_cast<char>(c);
    EXPECT_TRUE(font_->has(eng::FontStyle::Bold, c)) << static_cast<char>(c);
    EXPECT_TRUE(font_->glyph(eng::FontStyle::Regular, c).ink) << static_cast<char>(c);
  }
  EXPECT_FALSE(font_->glyph(eng::FontStyle::Regular, ' ').ink);
  EXPECT_GT(font_->glyph(eng::FontStyle::Regular, 'W').advance, font_->glyph(eng::FontStyle::Regular, 'i').advance);
  EXPECT_GT(font_->glyph(eng::FontStyle::Bold, 'a').advance, font_->glyph(eng::FontStyle::Regular, 'a').advance);
  EXPECT_TRUE(font_->has(eng::FontStyle::Regular, 0xE9));  // é
  // A code point the atlas lacks draws as '?'.
  EXPECT_EQ(font_->glyph(eng::FontStyle::Regular, 0x4E2D).u0, font_->glyph(eng::FontStyle::Regular, '?').u0);
  EXPECT_LT(font_->kerning(eng::FontStyle::Regular, 'A', 'V'), 0);
}

TEST_F(BakedFont, DistanceFieldIsInsideOnStrokesAndOutsideAtTheBorder) {
  const eng::Glyph& l = font_->glyph(eng::FontStyle::Regular, 'l');  // one vertical stroke
  const eng::Glyph& o = font_->glyph(eng::FontStyle::Regular, 'o');
  EXPECT_GT(texel(l, 0.5f, 0.5f), 150);  // on the stroke
  EXPECT_LT(texel(l, 0.02f, 0.5f), 100);  // the border around it
  // Down the middle of an 'o': border, ring, hole, ring, border.
  std::string runs;
  for (int i = 0; i <= 100; ++i) {
    char c = texel(o, 0.5f, static_cast<float>(i) / 100.5f) >= 128 ? '#' : '.';
    if (runs.empty() || runs.back() != c) runs += c;
  }
  EXPECT_EQ(runs, ".#.#.");
}

TEST(SignedDistance, GrowsAwayFromTheEdgeOnBothSides) {
  // A 6 x 6 square in a 20 x 20 image.
  std::vector<uint8_t> cov(400, 0);
  for (int y = 7; y < 13; ++y)
    for (int x = 7; x < 13; ++x) cov[static_cast<size_t>(y * 20 + x)] = 255;
  auto d = eng::signedDistance(cov.data(), 20, 20);
  auto at = [&](int x, int y) { return d[static_cast<size_t>(y * 20 + x)]; };
  EXPECT_GT(at(9, 9), at(7, 9));  // deeper inside
  EXPECT_GT(at(7, 9), 0);
  EXPECT_LT(at(6, 9), 0);
  EXPECT_LT(at(2, 9), at(5, 9));  // further outside
  EXPECT_NEAR(at(2, 9), -4.5f, 0.01f);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> cps;
  };
  const Case cases[] = {{"Ab", {'A', 'b'}},
                        {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
                        {"\xE2\x98\x85", {0x2605}},
                        {"a\xFF" "b", {'a', 0xFFFD, 'b'}},
                        {"\xC3", {0xFFFD}}};
  for (const Case& c : cases) EXPECT_EQ(eng::decodeUtf8(c.text), c.cps) << c.text;
}

TEST_F(BakedFont, WrapsAtTheBoxWidthAndBreaksAtNewlines) {
  eng::TextLayoutParams p;
  p.fontSize = 30;
  eng::TextBlock one, wrapped, broken;
  eng::layoutText(*font_, "Double coins for ten seconds", p, one);
  EXPECT_EQ(one.lines, 1);
  p.boxWidth = one.width * 0.6f;
  eng::layoutText(*font_, "Double coins for ten seconds", p, wrapped);
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, p.boxWidth);
  EXPECT_GT(wrapped.height, one.height * 1.8f);
  p.boxWidth = 0;
  eng::layoutText(*font_, "a\nb\nc", p, broken);
  EXPECT_EQ(broken.lines, 3);
  EXPECT_EQ(broken.glyphs.size(), 3u);
  EXPECT_GT(broken.glyphs[0].y0, broken.glyphs[2].y0);  // lines go down
}

TEST_F(BakedFont, AlignsEachLineInTheBox) {
  struct Case {
    eng::TextAlign align;
    float expectedLeft;  // where the ink starts, as a share of the free space
  };
  const Case cases[] = {{eng::TextAlign::Left, 0}, {eng::TextAlign::Center, 0.5f}, {eng::TextAlign::Right, 1}};
  for (const Case& c : cases) {
    eng::TextLayoutParams p;
    p.fontSize = 40;
    p.align = c.align;
    p.boxWidth = 400;
    eng::TextBlock b;
    eng::layoutText(*font_, "HH", p, b);
    ASSERT_FALSE(b.glyphs.empty());
    // 'H' has a little side bearing; the quad carries the distance border.
    float left = b.glyphs.front().x0 + eng::FontAtlas::spreadEm() * 40;
    EXPECT_NEAR(left, (400 - b.width) * c.expectedLeft, 8) << static_cast<int>(c.align);
  }
}

}  // namespace
