#include "bf/render/text_layout.h"

#include <cmath>
#include <limits>

#include "bf/render/font.h"
#include "bf/render/font_library.h"
#include "utf8.h"

namespace bf::gfx {
namespace {

// A glyph for a code point, with '?' standing in for code points the font lacks.
const Glyph* GlyphOrFallback(Font& font, char32_t& cp) {
  if (const Glyph* g = font.GetGlyph(cp)) return g;
  cp = U'?';
  return font.GetGlyph(cp);
}

class LineBreaker {
 public:
  LineBreaker(Font& font, std::string_view text, float maxWidth, bool wrap)
      : font(font), text(text), maxWidth(maxWidth), wrap(wrap) {}

  Font& font;
  std::string_view text;
  float maxWidth;
  bool wrap;
  bool brokeWord = false;

  // Splits the text into lines (x, baseline still to be filled in).
  std::vector<TextLine> Run() {
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
      lines.push_back(NextLine(start));
      if (nextStart_ >= text.size()) {
        // A trailing '\n' leaves an empty last line.
        if (endedWithNewline_) lines.push_back({text.size(), text.size(), 0.0f, 0.0f, 0.0f});
        break;
      }
      start = nextStart_;
    }
    return lines;
  }

 private:
  size_t nextStart_ = 0;
  bool endedWithNewline_ = false;

  TextLine NextLine(size_t start) {
    float pen = 0.0f;
    float widthNoTrailing = 0.0f;
    size_t lastSpace = std::string_view::npos;  // byte of the last space that could end the line
    float widthAtSpace = 0.0f;
    char32_t previous = 0;
    size_t i = start;
    endedWithNewline_ = false;
    while (i < text.size()) {
      const size_t at = i;
      char32_t cp = detail::DecodeUtf8(text, i);
      if (cp == U'\n') {
        nextStart_ = i;
        endedWithNewline_ = true;
        return {start, at, widthNoTrailing, 0.0f, 0.0f};
      }
      if (cp == U'\r') continue;
      const Glyph* g = GlyphOrFallback(font, cp);
      const float advance = (g ? g->advance : 0.0f) + (previous ? font.Kerning(previous, cp) : 0.0f);
      const bool isSpace = cp == U' ' || cp == U'\t';
      if (wrap && !isSpace && pen + advance > maxWidth + 0.01f && at > start) {
        if (lastSpace != std::string_view::npos) {
          // Break at the last space; the spaces themselves are swallowed by the break.
          size_t next = lastSpace;
          while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
          nextStart_ = next;
          return {start, lastSpace, widthAtSpace, 0.0f, 0.0f};
        }
        // One word longer than the box: break it where it overflows.
        brokeWord = true;
        nextStart_ = at;
        return {start, at, widthNoTrailing, 0.0f, 0.0f};
      }
      if (isSpace) {
        if (lastSpace == std::string_view::npos || (text[at - 1] != ' ' && text[at - 1] != '\t')) {
          lastSpace = at;
          widthAtSpace = widthNoTrailing;
        }
      }
      pen += advance;
      if (!isSpace) {
        widthNoTrailing = pen;
      }
      previous = cp;
    }
    nextStart_ = text.size();
    return {start, text.size(), widthNoTrailing, 0.0f, 0.0f};
  }
};

float AlignOffset(float space, float used, int mode) {
  // mode: 0 start, 1 centre, 2 end
  if (mode == 1) return std::round((space - used) * 0.5f);
  if (mode == 2) return std::round(space - used);
  return 0.0f;
}

// With `draw`, glyphs are placed (and packed into the atlas); without, only lines and sizes are made.
TextLayout Layout(Font& font, std::string_view text, glm::vec2 boxSize, const TextSettings& s,
                  bool limitWidth, bool draw) {
  TextLayout layout;
  layout.font = &font;
  LineBreaker breaker(font, text, limitWidth ? boxSize.x : std::numeric_limits<float>::max(),
                      s.wrap && limitWidth);
  layout.lines = breaker.Run();
  const float step = std::round(font.lineHeight() * s.lineSpacing);
  const float textHeight = float(layout.lines.size() - 1) * step + font.ascender() + font.descender();
  float widest = 0.0f;
  for (const TextLine& l : layout.lines) widest = std::max(widest, l.width);
  layout.size = {widest, textHeight};
  const float top = AlignOffset(boxSize.y, textHeight, int(s.vertical));
  const float atlasW = float(font.atlas().width), atlasH = float(font.atlas().height);
  for (size_t li = 0; li < layout.lines.size(); ++li) {
    TextLine& line = layout.lines[li];
    line.x = AlignOffset(boxSize.x, line.width, int(s.horizontal));
    line.baseline = top + std::round(font.ascender()) + float(li) * step;
    if (!draw) continue;
    float pen = 0.0f;
    char32_t previous = 0;
    for (size_t i = line.firstByte; i < line.endByte;) {
      const size_t at = i;
      char32_t cp = detail::DecodeUtf8(text, i);
      if (cp == U'\r' || cp == U'\n') continue;
      const Glyph* g = GlyphOrFallback(font, cp);
      if (!g) continue;
      g = font.GetDrawnGlyph(cp);  // a laid-out glyph is about to be drawn
      if (previous) pen += font.Kerning(previous, cp);
      previous = cp;
      if (g->inAtlas) {
        PlacedGlyph placed;
        placed.quad = {line.x + std::round(pen) + float(g->bearingX), line.baseline - float(g->bearingY),
                       float(g->width), float(g->height)};
        placed.uv = {float(g->atlasX) / atlasW, float(g->atlasY + g->height) / atlasH,
                     float(g->atlasX + g->width) / atlasW, float(g->atlasY) / atlasH};
        placed.byteOffset = at;
        layout.glyphs.push_back(placed);
      }
      pen += g->advance;
    }
  }
  layout.fits = textHeight <= boxSize.y + 0.5f && !breaker.brokeWord &&
                (!limitWidth || s.wrap || widest <= boxSize.x + 0.5f);
  return layout;
}

}  // namespace

glm::vec2 MeasureText(Font& font, std::string_view text) {
  return Layout(font, text, {0.0f, 0.0f}, TextSettings{}, false, false).size;
}

glm::vec2 MeasureText(Font& font, std::string_view text, float maxWidth) {
  TextSettings s;
  s.wrap = true;
  return Layout(font, text, {maxWidth, 0.0f}, s, true, false).size;
}

TextLayout LayoutText(Font& font, std::string_view text, glm::vec2 boxSize, const TextSettings& settings) {
  return Layout(font, text, boxSize, settings, true, true);
}

TextLayout LayoutText(FontLibrary& fonts, const std::filesystem::path& fontPath, int pixelSize,
                      std::string_view text, glm::vec2 boxSize, const TextSettings& settings) {
  Font* font = fonts.Get(fontPath, pixelSize);
  if (!font) return {};
  if (!settings.bestFit) return Layout(*font, text, boxSize, settings, true, true);
  // Sizes are tried without drawing, so that only the size chosen packs its glyphs.
  TextLayout best = Layout(*font, text, boxSize, settings, true, false);
  if (best.fits) return Layout(*font, text, boxSize, settings, true, true);
  // Fitting gets easier as the size shrinks, so search for the largest size that fits.
  int lo = std::max(1, std::min(settings.bestFitMinSize, pixelSize)), hi = pixelSize - 1;
  TextLayout fallback;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    Font* candidate = fonts.Get(fontPath, mid);
    if (!candidate) break;
    TextLayout attempt = Layout(*candidate, text, boxSize, settings, true, false);
    if (attempt.fits) {
      best = std::move(attempt);
      found = true;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (!found) {
    // Nothing fits: the smallest allowed size overflows least.
    if (Font* smallest = fonts.Get(fontPath, std::max(1, std::min(settings.bestFitMinSize, pixelSize)))) {
      return Layout(*smallest, text, boxSize, settings, true, true);
    }
  }
  return Layout(*best.font, text, boxSize, settings, true, true);
}

}  // namespace bf::gfx
