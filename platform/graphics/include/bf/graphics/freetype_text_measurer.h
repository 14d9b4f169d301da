#pragma once
// The UI's text metrics from the renderer's FreeType fonts, so that layout wraps exactly where the
// drawn glyphs end. Works without GL.
#include <filesystem>
#include <memory>
#include <string_view>

#include "bf/render/font_library.h"
#include "bf/ui/text_measurer.h"

namespace bf {

// The font file of a UI font name ("DejaVuSans", "DejaVuSans-Bold", "FontAwesome"); unknown names
// get DejaVuSans.
std::filesystem::path UiFontPath(std::string_view font);
// Pixel size the renderer opens for a fractional UI size (rounded, at least 1).
int UiFontPixels(float sizePx);

class FreeTypeTextMeasurer final : public ui::TextMeasurer {
 public:
  // Shares `fonts` with the drawing code so both use the same glyph metrics.
  explicit FreeTypeTextMeasurer(std::shared_ptr<gfx::FontLibrary> fonts) : fonts_(std::move(fonts)) {}
  float LineWidth(std::string_view font, float sizePx, std::string_view text) const override;
  float LineHeight(std::string_view font, float sizePx) const override;

 private:
  std::shared_ptr<gfx::FontLibrary> fonts_;
  ui::FallbackTextMeasurer fallback_;  // when a font file cannot be opened
};

}  // namespace bf
