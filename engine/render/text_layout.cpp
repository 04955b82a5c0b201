/*
 * Turns UTF-8 text into placed glyph quads. breakLines() first splits the decoded text and
 * measures it at font size 1; layoutText() then scales by the real size, aligns each line and
 * steps down from y = 0. Both measure with advanceOf(), so the widths used for wrapping and
 * alignment match the pen's steps.
 */
#include "engine/render/text_layout.h"

namespace eng {

namespace {

struct Line {
  std::vector<uint32_t> cps;
  float width = 0;
};

// A `next` of 0 means the glyph ends its line, so no kerning is added.
float advanceOf(const FontAtlas& f, FontStyle s, uint32_t cp, uint32_t next) {
  return f.glyph(s, cp).advance + (next ? f.kerning(s, cp, next) : 0.0f);
}

float widthOf(const FontAtlas& f, FontStyle s, const std::vector<uint32_t>& cps, size_t from, size_t to) {
  float w = 0;
  for (size_t i = from; i < to; ++i) w += advanceOf(f, s, cps[i], i + 1 < to ? cps[i + 1] : 0);
  return w;
}

// Breaks at '\n', and at spaces where a word would pass the box width.
std::vector<Line> breakLines(const FontAtlas& f, const std::vector<uint32_t>& cps, const TextLayoutParams& p) {
  std::vector<Line> lines(1);
  // The limit is in font sizes, like the widths: a box of 320 at size 32 holds 10. 0 turns
  // wrapping off.
  const float limit = p.boxWidth > 0 ? p.boxWidth / p.fontSize : 0;
  size_t i = 0;
  while (i <= cps.size()) {
    if (i == cps.size()) break;
    if (cps[i] == '\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    size_t end = i;
    while (end < cps.size() && cps[end] != ' ' && cps[end] != '\n') ++end;
    if (end == i) {  // a space
      // Spaces at the start of a line are dropped, also after a wrap.
      if (!lines.back().cps.empty()) lines.back().cps.push_back(' ');
      ++i;
      continue;
    }
    Line& cur = lines.back();
    std::vector<uint32_t> trial = cur.cps;
    trial.insert(trial.end(), cps.begin() + static_cast<long>(i), cps.begin() + static_cast<long>(end));
    // A word too wide for the box still goes on an empty line whole; words are not split.
    if (limit > 0 && !cur.cps.empty() && widthOf(f, p.style, trial, 0, trial.size()) > limit) {
      while (!cur.cps.empty() && cur.cps.back() == ' ') cur.cps.pop_back();
      lines.emplace_back();
      lines.back().cps.assign(cps.begin() + static_cast<long>(i), cps.begin() + static_cast<long>(end));
    } else {
      cur.cps = std::move(trial);
    }
    i = end;
  }
  // Trailing spaces go before measuring, or they would push centred and right-aligned lines to the
  // left.
  for (auto& l : lines) {
    while (!l.cps.empty() && l.cps.back() == ' ') l.cps.pop_back();
    l.width = widthOf(f, p.style, l.cps, 0, l.cps.size());
  }
  return lines;
}

}  // namespace

void layoutText(const FontAtlas& font, std::string_view utf8, const TextLayoutParams& p, TextBlock& out) {
  out.glyphs.clear();
  out.width = out.height = 0;
  out.lines = 0;
  // The block was reset above, so input that cannot be laid out leaves it empty, not holding an
  // earlier result.
  if (!font.ready() || utf8.empty() || p.fontSize <= 0) return;
  auto lines = breakLines(font, decodeUtf8(utf8), p);
  const float size = p.fontSize;
  const float lineStep = font.lineHeight(p.style) * size * p.lineSpacing;
  const float ascent = font.ascent(p.style) * size;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float w = line.width * size;
    out.width = std::max(out.width, w);
    float x = 0;
    if (p.boxWidth > 0) {
      if (p.align == TextAlign::Center) x = (p.boxWidth - w) * 0.5f;
      if (p.align == TextAlign::Right) x = p.boxWidth - w;
    } else {
      if (p.align == TextAlign::Center) x = -w * 0.5f;
      if (p.align == TextAlign::Right) x = -w;
    }
    const float baseline = -ascent - static_cast<float>(li) * lineStep;
    for (size_t i = 0; i < line.cps.size(); ++i) {
      const Glyph& g = font.glyph(p.style, line.cps[i]);
      // v0 and v1 swap places here, so the quad's lower edge y0 samples g.v1.
      if (g.ink)
        out.glyphs.push_back({x + g.x0 * size, baseline + g.y0 * size, x + g.x1 * size, baseline + g.y1 * size, g.u0,
                              g.v1, g.u1, g.v0});
      x += advanceOf(font, p.style, line.cps[i], i + 1 < line.cps.size() ? line.cps[i + 1] : 0) * size;
    }
  }
  out.lines = static_cast<int>(lines.size());
  out.height = lineStep * static_cast<float>(lines.size() - 1) + font.lineHeight(p.style) * size;
}

}  // namespace eng
