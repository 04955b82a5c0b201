// Text glyphs baked once into one signed-distance atlas (regular and bold DejaVu Sans), so
// any font size scales smoothly and an outline costs nothing extra. The font files come
// from the platform layer as bytes; baking is portable (stb_truetype plus a distance
// transform).
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace eng {

enum class FontStyle { Regular = 0, Bold = 1 };

// Sizes in em (1 = the font size), y up from the baseline.
struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the quad, distance border included
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the top edge (y1)
  float advance = 0;
  bool ink = false;  // false for a space
};

class FontAtlas {
 public:
  static constexpr float kBakeEmPixels = 44;
  static constexpr int kSpreadPixels = 6;
  static constexpr int kAtlasWidth = 1024;

  // Bakes both styles. False with an error when a font cannot be read.
  bool bake(std::span<const uint8_t> regularTtf, std::span<const uint8_t> boldTtf, std::string& error);
  bool ready() const { return baked_; }

  int width() const { return width_; }
  int height() const { return height_; }
  // One byte a texel: 128 on the outline, more inside. Empty once released (after upload).
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void releasePixels() { std::vector<uint8_t>().swap(pixels_); }

  // The glyph for a code point, or the replacement ('?') when the font lacks it.
  const Glyph& glyph(FontStyle style, uint32_t codepoint) const;
  bool has(FontStyle style, uint32_t codepoint) const;
  float kerning(FontStyle style, uint32_t left, uint32_t right) const;
  float ascent(FontStyle style) const { return metrics_[index(style)].ascent; }
  float descent(FontStyle style) const { return metrics_[index(style)].descent; }
  float lineHeight(FontStyle style) const { return metrics_[index(style)].ascent - metrics_[index(style)].descent; }
  // How far the distance field reaches past the outline, in em.
  static constexpr float spreadEm() { return static_cast<float>(kSpreadPixels) / kBakeEmPixels; }

  // The code points baked: printable ASCII, Latin-1 and a few symbols.
  static std::vector<uint32_t> bakedCodepoints();

 private:
  struct Metrics {
    float ascent = 0.9f, descent = -0.25f;
  };
  static size_t index(FontStyle s) { return s == FontStyle::Bold ? 1 : 0; }
  std::map<uint32_t, Glyph> glyphs_[2];
  std::vector<float> asciiKerning_[2];  // [left - 32][right - 32] for printable ASCII
  Metrics metrics_[2];
  Glyph missing_;
  int width_ = 0, height_ = 0;
  bool baked_ = false;
  std::vector<uint8_t> pixels_;
};

// Decodes UTF-8; a bad byte reads as U+FFFD and decoding goes on.
std::vector<uint32_t> decodeUtf8(std::string_view text);

// Signed distance in pixels (positive inside) from 8-bit coverage, for a w x h image.
std::vector<float> signedDistance(const uint8_t* coverage, int w, int h);

}  // namespace eng
