/*
 * Measures UI text with the fonts that FontLibrary opens, and falls back to another measurer when
 * a font cannot be had. Width and height queries both go through Lookup, which keeps one entry per
 * font name and whole pixel size; each entry also remembers the widths of lines already measured.
 * These tables fill up inside const methods, so even a query changes the object's state.
 */
#include "bf/graphics/freetype_text_measurer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "bf/render/font_files.h"
#include "bf/render/font_library.h"
#include "bf/render/text_layout.h"

namespace bf {

std::filesystem::path UiFontPath(std::string_view font) {
  // Looked up once each: the fonts do not move while the game runs.
  static const std::filesystem::path bold = gfx::FindFontFile("DejaVu Sans", true, gfx::kDefaultBoldFontPath);
  static const std::filesystem::path icons = gfx::FindFontFile("FontAwesome", false, gfx::kIconFontPath);
  static const std::filesystem::path regular = gfx::FindFontFile("DejaVu Sans", false, gfx::kDefaultFontPath);
  if (font == "DejaVuSans-Bold") return bold;
  if (font == "FontAwesome") return icons;
  // An unknown name gets the regular face instead of an error.
  return regular;
}

Expected<void> CheckUiFonts(gfx::FontLibrary& fonts) {
  for (const char* name : {"DejaVuSans", "DejaVuSans-Bold", "FontAwesome"})
    if (Expected<gfx::Font*> font = fonts.Open(UiFontPath(name), 20); !font)
      return Unexpected(fmt::format("no font for the UI's texts ({}): {}", name, font.error()));
  return {};
}

int UiFontPixels(float sizePx) {
  // Sizes are rounded to whole pixels and never fall below 1: 13.6 and 14.2 both give 14, 0.3
  // gives 1.
  return std::max(1, static_cast<int>(std::lround(sizePx)));
}

namespace {

constexpr size_t kMostRememberedWidths = 2048;

}  // namespace

FreeTypeTextMeasurer::Measured* FreeTypeTextMeasurer::Lookup(std::string_view font, float sizePx) const {
  const int pixels = UiFontPixels(sizePx);
  auto it = fontsByName_.find(std::pair<std::string_view, int>(font, pixels));
  if (it == fontsByName_.end())
    it = fontsByName_
             .emplace(std::pair(std::string(font), pixels),
                      Measured{fonts_->Get(UiFontPath(font), pixels), {}})
             .first;
  // A font that failed to load stays in the table as null, so it is not asked for again at this
  // size and its texts keep using the fallback.
  return it->second.font ? &it->second : nullptr;
}

float FreeTypeTextMeasurer::LineWidth(std::string_view font, float sizePx, std::string_view text) const {
  Measured* m = Lookup(font, sizePx);
  if (!m) return fallback_.LineWidth(font, sizePx, text);
  if (auto it = m->widths.find(text); it != m->widths.end()) return it->second;
  // Texts that change every frame (timers, counters) would grow the table without end.
  if (m->widths.size() >= kMostRememberedWidths) m->widths.clear();
  const float width = gfx::MeasureText(*m->font, text).x;
  m->widths.emplace(std::string(text), width);
  return width;
}

float FreeTypeTextMeasurer::LineHeight(std::string_view font, float sizePx) const {
  Measured* m = Lookup(font, sizePx);
  return m ? m->font->lineHeight() : fallback_.LineHeight(font, sizePx);
}

}  // namespace bf
