#pragma once
// The UI's text metrics from the renderer's FreeType fonts, so that layout wraps exactly where the
// drawn glyphs end. Works without GL.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "bf/render/font_library.h"
#include "bf/ui/text_measurer.h"

namespace bf {

// The font file of a UI font name ("DejaVuSans", "DejaVuSans-Bold", "FontAwesome"); unknown names
// get DejaVuSans.
std::filesystem::path UiFontPath(std::string_view font);
// Pixel size the renderer opens for a fractional UI size (rounded, at least 1).
int UiFontPixels(float sizePx);
// Opens every UI font once (a font that cannot be read takes a stand-in found through fontconfig):
// the error names the font for which nothing could be opened, so that the game stops with a reason
// instead of running with every text blank.
Expected<void> CheckUiFonts(gfx::FontLibrary& fonts);

class FreeTypeTextMeasurer final : public ui::TextMeasurer {
 public:
  // Shares `fonts` with the drawing code so both use the same glyph metrics.
  explicit FreeTypeTextMeasurer(std::shared_ptr<gfx::FontLibrary> fonts) : fonts_(std::move(fonts)) {}
  float LineWidth(std::string_view font, float sizePx, std::string_view text) const override;
  float LineHeight(std::string_view font, float sizePx) const override;

 private:
  std::shared_ptr<gfx::FontLibrary> fonts_;
  // Layout measures the same labels every frame: fonts and widths are remembered.
  struct FontKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::string_view(a.first) != std::string_view(b.first)
                 ? std::string_view(a.first) < std::string_view(b.first)
                 : a.second < b.second;
    }
  };
  struct Measured {
    gfx::Font* font = nullptr;
    std::map<std::string, float, std::less<>> widths;  // bounded, see LineWidth
  };
  Measured* Lookup(std::string_view font, float sizePx) const;
  mutable std::map<std::pair<std::string, int>, Measured, FontKeyLess> fontsByName_;
  ui::FallbackTextMeasurer fallback_;  // when a font file cannot be opened
};

}  // namespace bf
