#include "bf/graphics/freetype_text_measurer.h"

#include <algorithm>
#include <cmath>

#include "bf/render/text_layout.h"

namespace bf {

std::filesystem::path UiFontPath(std::string_view font) {
  if (font == "DejaVuSans-Bold") return gfx::kDefaultBoldFontPath;
  if (font == "FontAwesome") return gfx::kIconFontPath;
  return gfx::kDefaultFontPath;
}

int UiFontPixels(float sizePx) {
  return std::max(1, static_cast<int>(std::lround(sizePx)));
}

float FreeTypeTextMeasurer::LineWidth(std::string_view font, float sizePx, std::string_view text) const {
  gfx::Font* f = fonts_->Get(UiFontPath(font), UiFontPixels(sizePx));
  if (!f) return fallback_.LineWidth(font, sizePx, text);
  return gfx::MeasureText(*f, text).x;
}

float FreeTypeTextMeasurer::LineHeight(std::string_view font, float sizePx) const {
  gfx::Font* f = fonts_->Get(UiFontPath(font), UiFontPixels(sizePx));
  if (!f) return fallback_.LineHeight(font, sizePx);
  return f->lineHeight();
}

}  // namespace bf
