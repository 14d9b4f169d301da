#pragma once
// Text metrics for layout (wrapping and best fit). The renderer installs one that knows its fonts;
// headless runs use the fallback, whose metrics are rough but deterministic.
#include <memory>
#include <string_view>

namespace bf::ui {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width in pixels of one line of UTF-8 `text` in `font` at `sizePx` pixels.
  virtual float LineWidth(std::string_view font, float sizePx, std::string_view text) const = 0;
  // Distance in pixels between two baselines at `sizePx`.
  virtual float LineHeight(std::string_view font, float sizePx) const = 0;
};

// Every code point advances 0.55 em, lines are 1.2 em apart.
class FallbackTextMeasurer final : public TextMeasurer {
 public:
  float LineWidth(std::string_view font, float sizePx, std::string_view text) const override;
  float LineHeight(std::string_view font, float sizePx) const override;
};

// Installs the measurer layout uses from now on; nullptr restores the fallback.
void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
// The measurer in use; valid until the next SetTextMeasurer.
const TextMeasurer& ActiveTextMeasurer();

// Number of UTF-8 code points in `text` (a stray continuation byte counts as one).
size_t CountCodePoints(std::string_view text);

}  // namespace bf::ui
