/*
 * Turns two TrueType fonts into one texture of signed distances plus per-glyph metrics, and
 * decodes UTF-8 text into the code points used for lookup. bake rasterises each glyph with
 * stb_truetype, runs the coverage through signedDistance, holds the result in a temporary Cell,
 * then packs the cells into rows and copies them to the atlas. Quads, advances and kerning are
 * kept in em, so callers scale them by the font size. Before any bake, lookups give an empty glyph
 * and zero kerning.
 */
#include "engine/render/font_atlas.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng {

namespace {

// Stands for "no feature here". It is finite on purpose: with real infinities the subtraction of
// two such values in distance1d would give NaN.
constexpr double kFar = 1e12;
// The distance field reaches kSpreadPixels past the outline, but the widest outline and the
// edge smoothing need less: quads stop short of the field's end, which saves fill.
constexpr int kQuadTrim = 2;

// Squared distance transform along one line (Felzenszwalb and Huttenlocher).
void distance1d(const double* f, int n, double* d, int* v, double* z) {
  // Each sample q is a parabola f[q] + (x - q)^2 and the result is their lower envelope. v holds
  // the positions of the parabolas on the envelope, and z[k] to z[k + 1] is the range where v[k]
  // is lowest, so z needs n + 1 entries.
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    // s is where the parabola of q crosses the last one kept. If that is at or before the start of
    // the last one's range, the last one is hidden and dropped. For f = {0, far, 0}, q = 2 removes
    // q = 1 and meets q = 0 at s = 1, which gives d = {0, 1, 0}.
    double s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
    while (k > 0 && s <= z[k]) {
      --k;
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = (q - v[k]) * static_cast<double>(q - v[k]) + f[v[k]];
  }
}

// Squared distance of every pixel to the nearest pixel where `feature` is true.
std::vector<double> squaredDistance(const std::vector<char>& feature, int w, int h) {
  // Squared distance splits into a column part and a row part, so a pass down the columns followed
  // by one along the rows gives the exact 2D result. The second pass must read the output of the
  // first.
  std::vector<double> grid(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = feature[i] ? 0.0 : kFar;
  // The scratch buffers serve both passes, so they are sized for the longer side.
  int n = std::max(w, h);
  std::vector<double> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
  std::vector<int> v(static_cast<size_t>(n));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y * w + x)];
    distance1d(f.data(), h, d.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y * w + x)] = d[static_cast<size_t>(y)];
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[static_cast<size_t>(x)] = grid[static_cast<size_t>(y * w + x)];
    distance1d(f.data(), w, d.data(), v.data(), z.data());
    for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y * w + x)] = d[static_cast<size_t>(x)];
  }
  return grid;
}

struct Cell {
  size_t style = 0;
  uint32_t codepoint = 0;
  int w = 0, h = 0;  // with the border
  int x = 0, y = 0;  // placed in the atlas
  std::vector<uint8_t> sdf;
  Glyph glyph;
};

}  // namespace

// Distances run between pixel centres while the outline lies about half a pixel before the other
// side, hence the 0.5 taken off. A full pixel beside an empty one gets 1 - 0.5 = +0.5, and the
// empty one gets -0.5.
std::vector<float> signedDistance(const uint8_t* coverage, int w, int h) {
  size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<char> inside(n), outside(n);
  for (size_t i = 0; i < n; ++i) {
    inside[i] = coverage[i] >= 128;
    outside[i] = !inside[i];
  }
  auto toOutside = squaredDistance(outside, w, h);
  auto toInside = squaredDistance(inside, w, h);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = coverage[i];
    if (c > 0 && c < 255) {
      // Edge pixels: the coverage places the outline within the pixel.
      out[i] = static_cast<float>(c) / 255.0f - 0.5f;
    } else if (inside[i]) {
      out[i] = static_cast<float>(std::sqrt(toOutside[i])) - 0.5f;
    } else {
      // The cap bounds the result when the image has no inside pixel at all: the square root is
      // then 10000 instead of a million.
      out[i] = -(static_cast<float>(std::sqrt(std::min(toInside[i], 1e8))) - 0.5f);
    }
  }
  return out;
}

std::vector<uint32_t> FontAtlas::bakedCodepoints() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  // The gap from 127 to 159 holds control codes, which have nothing to draw.
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (uint32_t c : {0x2022u, 0x2026u, 0x2190u, 0x2192u, 0x20ACu, 0x2605u, 0x2713u, 0x2715u, 0x2764u, 0xFFFDu})
    cps.push_back(c);
  return cps;
}

bool FontAtlas::bake(std::span<const uint8_t> regularTtf, std::span<const uint8_t> boldTtf, std::string& error) {
  std::span<const uint8_t> files[2] = {regularTtf, boldTtf};
  std::vector<Cell> cells;
  const int pad = kSpreadPixels;
  const auto cps = bakedCodepoints();
  for (size_t s = 0; s < 2; ++s) {
    // The font info points into the caller's bytes and does not copy them, so both spans must stay
    // valid until bake returns. Glyphs, pixels and the ready flag change only after both fonts
    // have been read.
    stbtt_fontinfo font;
    if (files[s].empty() || !stbtt_InitFont(&font, files[s].data(), stbtt_GetFontOffsetForIndex(files[s].data(), 0))) {
      error = std::string("the ") + (s ? "bold" : "regular") + " font file is not a TrueType font";
      return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, kBakeEmPixels);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
    // Font units times scale give pixels at the bake size, and the division turns those into em.
    // With 2048 units per em, an advance of 1024 becomes 22 pixels and then 0.5 em.
    metrics_[s].ascent = static_cast<float>(asc) * scale / kBakeEmPixels;
    metrics_[s].descent = static_cast<float>(desc) * scale / kBakeEmPixels;
    for (uint32_t cp : cps) {
      int g = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
      // Index 0 is the font's own missing-glyph shape. It is kept only for U+FFFD; other absent
      // code points are left out, so has() is false for them and glyph() falls back to '?'.
      if (g == 0 && cp != 0xFFFD) continue;
      int adv = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(&font, g, &adv, &lsb);
      Cell c;
      c.style = s;
      c.codepoint = cp;
      c.glyph.advance = static_cast<float>(adv) * scale / kBakeEmPixels;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBox(&font, g, scale, scale, &x0, &y0, &x1, &y1);
      if (x1 > x0 && y1 > y0) {
        // The border leaves room for the distance field outside the ink. The glyph is drawn pad
        // rows down and pad columns in, with the full cell width as stride, so the border stays at
        // zero coverage.
        c.w = x1 - x0 + 2 * pad;
        c.h = y1 - y0 + 2 * pad;
        std::vector<uint8_t> cov(static_cast<size_t>(c.w) * static_cast<size_t>(c.h), 0);
        stbtt_MakeGlyphBitmap(&font, cov.data() + pad * c.w + pad, x1 - x0, y1 - y0, c.w, scale, scale, g);
        auto d = signedDistance(cov.data(), c.w, c.h);
        c.sdf.resize(d.size());
        // Maps -pad..pad pixels to 0..255 with the outline in the middle: d = 0 gives 128, d = 3
        // gives 191, and 6 or more gives 255.
        for (size_t i = 0; i < d.size(); ++i)
          c.sdf[i] = static_cast<uint8_t>(
              std::lround(std::clamp(0.5f + d[i] / (2.0f * static_cast<float>(pad)), 0.0f, 1.0f) * 255.0f));
        c.glyph.ink = true;
        c.glyph.x0 = static_cast<float>(x0 - pad + kQuadTrim) / kBakeEmPixels;
        c.glyph.x1 = static_cast<float>(x1 + pad - kQuadTrim) / kBakeEmPixels;
        // stb_truetype's bitmap box has y pointing down, so the signs flip here: the box's top y0
        // becomes the glyph's upper edge y1.
        c.glyph.y1 = static_cast<float>(-y0 + pad - kQuadTrim) / kBakeEmPixels;
        c.glyph.y0 = static_cast<float>(-y1 - pad + kQuadTrim) / kBakeEmPixels;
      }
      cells.push_back(std::move(c));
    }
    // A flat 95 x 95 table indexed by left character, then right. For 'A' (65) and 'V' (86) the
    // entry is 33 * 95 + 54 = 3189.
    asciiKerning_[s].assign(95 * 95, 0.0f);
    for (uint32_t a = 32; a < 127; ++a)
      for (uint32_t b = 32; b < 127; ++b)
        asciiKerning_[s][(a - 32) * 95 + (b - 32)] =
            static_cast<float>(stbtt_GetCodepointKernAdvance(&font, static_cast<int>(a), static_cast<int>(b))) * scale /
            kBakeEmPixels;
  }

  // Shelf packing, tallest first.
  std::vector<Cell*> order;
  // Glyphs without ink, such as the space, take no atlas room but still reach the glyph map below
  // for their advance. The pointers stay valid because cells no longer grows.
  for (auto& c : cells)
    if (c.glyph.ink) order.push_back(&c);
  // With the tallest first, the first cell on a shelf sets its height and the later ones fit under
  // it, so little space is lost.
  std::sort(order.begin(), order.end(), [](const Cell* a, const Cell* b) { return a->h > b->h; });
  int x = 0, y = 0, shelf = 0;
  for (Cell* c : order) {
    if (x + c->w > kAtlasWidth) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    c->x = x;
    c->y = y;
    x += c->w;
    shelf = std::max(shelf, c->h);
  }
  int used = y + shelf;
  // The height doubles from 64 until the shelves fit, so it stays a power of two: 300 used rows
  // give 512.
  height_ = 64;
  while (height_ < used) height_ *= 2;
  width_ = kAtlasWidth;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  for (Cell* c : order) {
    for (int row = 0; row < c->h; ++row)
      std::copy_n(c->sdf.data() + row * c->w, c->w,
                  pixels_.data() + static_cast<size_t>(c->y + row) * static_cast<size_t>(width_) + c->x);
    // The texture rectangle is trimmed by the same two texels as the em quad. The two must change
    // together, or glyphs would be stretched.
    c->glyph.u0 = static_cast<float>(c->x + kQuadTrim) / static_cast<float>(width_);
    c->glyph.u1 = static_cast<float>(c->x + c->w - kQuadTrim) / static_cast<float>(width_);
    c->glyph.v0 = static_cast<float>(c->y + kQuadTrim) / static_cast<float>(height_);
    c->glyph.v1 = static_cast<float>(c->y + c->h - kQuadTrim) / static_cast<float>(height_);
  }
  for (size_t s = 0; s < 2; ++s) glyphs_[s].clear();
  for (auto& c : cells) glyphs_[c.style][c.codepoint] = c.glyph;
  baked_ = true;
  return true;
}

bool FontAtlas::has(FontStyle style, uint32_t cp) const { return glyphs_[index(style)].count(cp) > 0; }

// The reference points into the glyph map or at missing_, so another successful bake invalidates
// one taken from the map. When '?' is absent too, missing_ has no ink and zero advance.
const Glyph& FontAtlas::glyph(FontStyle style, uint32_t cp) const {
  const auto& g = glyphs_[index(style)];
  if (auto it = g.find(cp); it != g.end()) return it->second;
  if (auto it = g.find('?'); it != g.end()) return it->second;
  return missing_;
}

float FontAtlas::kerning(FontStyle style, uint32_t a, uint32_t b) const {
  const auto& k = asciiKerning_[index(style)];
  // Pairs outside printable ASCII get no kerning, and an empty table means nothing has been baked
  // for this style.
  if (k.empty() || a < 32 || a > 126 || b < 32 || b > 126) return 0;
  return k[(a - 32) * 95 + (b - 32)];
}

std::vector<uint32_t> decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence. For the bytes E2 82 AC, extra is 2 and the bits join as 2, then
    // 0x82, then 0x20AC.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= s.size()) {
        ok = false;
        break;
      }
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is consumed on failure, so a valid character right after a broken
    // sequence is kept: E2 82 41 reads as U+FFFD, U+FFFD, 'A'.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace eng
