/*
 * Turns a text component's string into measured lines at a font size chosen for its rectangle.
 * Text::Layout tries sizes, wraps at each one through WrapText and takes all widths and heights
 * from the caller's TextMeasurer. One text scale, shared by all texts, enters every layout, so a
 * layout computed before SetTextScale does not reflect the new value.
 */
#include "bf/ui/text.h"

#include "bf/base/log.h"
#include "bf/core/catalogue.h"
#include "bf/core/game_object.h"

#include <algorithm>

namespace bf::ui {

namespace {
float textScale = 1.f;
}  // namespace

void SetTextScale(float scale) {
  textScale = std::clamp(scale, 0.5f, 2.f);
}

float TextScale() {
  return textScale;
}

// Breaks greedily at spaces; a word wider than the limit stays whole on its own line. A width of
// zero or less splits at newlines only. Empty text gives one empty line, and "a\n" gives two
// lines.
std::vector<std::string> WrapText(std::string_view text, std::string_view font, float sizePx,
                                  float maxWidthPx, const TextMeasurer& measurer) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t newline = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    if (maxWidthPx <= 0.f) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      size_t pos = 0;
      bool any = false;
      // The <= admits one last empty word after a trailing space, which keeps that space in the
      // line.
      while (pos <= paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(pos, space - pos);
        // `any` tells the first word from a line that is still empty after a leading space, so
        // leading spaces survive.
        std::string candidate = line.empty() && !any ? std::string(word) : line + " " + std::string(word);
        if (any && measurer.LineWidth(font, sizePx, candidate) > maxWidthPx) {
          lines.push_back(line);
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        any = true;
        pos = space + 1;
      }
      lines.push_back(line);
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

void Text::OnStart() {
  if (std::find(kUiFonts.begin(), kUiFonts.end(), font) == kUiFonts.end()) {
    log::Error("Text on '{}': unknown font '{}', using DejaVuSans", gameObject().name(), font);
    font = "DejaVuSans";
  }
  // Translation happens here and in SetText, not in Layout, which measures `text` as it stands.
  text = Translate(text);
}

void Text::SetText(const std::string& t) {
  text = Translate(t);
}

TextLayout Text::Layout(float widthPx, float heightPx, float canvasScale,
                        const TextMeasurer& measurer) const {
  auto layoutAt = [&](float sizePx) {
    TextLayout out;
    out.fontSizePx = sizePx;
    out.lineHeightPx = measurer.LineHeight(font, sizePx) * lineSpacing;
    out.lines = WrapText(text, font, sizePx, wrap ? widthPx : 0.f, measurer);
    for (const auto& l : out.lines)
      out.sizePx.x = std::max(out.sizePx.x, measurer.LineWidth(font, sizePx, l));
    out.sizePx.y = out.lineHeightPx * static_cast<float>(out.lines.size());
    return out;
  };
  auto fits = [&](const TextLayout& l) {
    // The small tolerance keeps rounding in the measured sizes from rejecting a text that just
    // fits.
    return l.sizePx.y <= heightPx + 0.01f && l.sizePx.x <= widthPx + 0.01f;
  };
  if (!bestFit) {
    const float own = static_cast<float>(fontSize) * canvasScale;
    TextLayout scaled = layoutAt(own * textScale);
    // At a scale of 1 or less the size is returned even if the text overflows.
    if (textScale <= 1.f) return scaled;
    // Growing, a text keeps a margin of a twentieth of its rectangle's width on either side, so a
    // caption does not run into the rim of its button; the largest size between its own and the
    // scaled one that fits so, in steps of a twentieth of the difference.
    const auto roomy = [&](const TextLayout& l) { return fits(l) && l.sizePx.x <= widthPx * 0.9f + 0.01f; };
    if (roomy(scaled)) return scaled;
    constexpr int kSteps = 20;
    // With an own size of 20 and a scale of 1.5, 30 is tried first, then 29.5 down to 20.5; the
    // own size is the fallback, fitting or not.
    for (int step = kSteps - 1; step > 0; --step) {
      TextLayout candidate = layoutAt(own + (own * textScale - own) * static_cast<float>(step) / kSteps);
      if (roomy(candidate)) return candidate;
    }
    return layoutAt(own);
  }
  // The largest whole size in minSize..maxSize (times the text scale) that fits; the smallest when
  // none does.
  const int lo = std::max(1, std::min(minSize, maxSize));
  // Sizes 10 to 14 are tried as 14, 13, 12, 11; 10 is then used untested. Swapped limits work too,
  // and `lo` is at least 1.
  for (int size = std::max(minSize, maxSize); size > lo; --size) {
    TextLayout candidate = layoutAt(static_cast<float>(size) * canvasScale * textScale);
    if (fits(candidate)) return candidate;
  }
  return layoutAt(static_cast<float>(lo) * canvasScale * textScale);
}

}  // namespace bf::ui
