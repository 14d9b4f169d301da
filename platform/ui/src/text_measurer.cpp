/*
 * Holds the text measurer in use and a rough fallback.
 */
#include "bf/ui/text_measurer.h"

namespace bf::ui {

// A two-byte "é" counts as one.
size_t CountCodePoints(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Continuation bytes (10xxxxxx) belong to the code point before them, unless nothing precedes.
    if ((byte & 0xC0u) != 0x80u || i == 0) ++n;
  }
  return n;
}

// Ignores the font: 10 code points at 20 px give 110 px.
float FallbackTextMeasurer::LineWidth(std::string_view, float sizePx, std::string_view text) const {
  return 0.55f * sizePx * static_cast<float>(CountCodePoints(text));
}

float FallbackTextMeasurer::LineHeight(std::string_view, float sizePx) const {
  return 1.2f * sizePx;
}

namespace {
// A function-local static is built on first use, whatever the order of static initialization.
std::shared_ptr<const TextMeasurer>& Installed() {
  static std::shared_ptr<const TextMeasurer> measurer;
  return measurer;
}
}  // namespace

void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  Installed() = std::move(measurer);
}

// Installing null brings the fallback back. The reference does not keep an installed measurer
// alive.
const TextMeasurer& ActiveTextMeasurer() {
  static const FallbackTextMeasurer fallback;
  const auto& m = Installed();
  return m ? *m : fallback;
}

}  // namespace bf::ui
