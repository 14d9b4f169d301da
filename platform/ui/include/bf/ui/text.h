#pragma once
// A text label filling its RectTransform. fontSize is in canvas units; the drawn size is
// fontSize * canvas scale * text scale (or the best fit between minSize and maxSize, times the text
// scale, when bestFit is on). The text scale is the player's text size, one for every label.
#include "bf/core/component.h"
#include "bf/ui/text_measurer.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bf::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
inline std::span<const std::string_view> EnumNames(TextAnchor*) {
  static constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
  return kNames;
}

// The fonts the game ships with.
inline constexpr std::array<std::string_view, 3> kUiFonts = {"DejaVuSans", "DejaVuSans-Bold", "FontAwesome"};

// A text broken into lines for a rectangle.
struct TextLayout {
  std::vector<std::string> lines;
  float fontSizePx = 0.f;
  float lineHeightPx = 0.f;
  glm::vec2 sizePx{0.f};  // widest line, and lines * line height
};

class Text : public Component {
 public:
  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 14;
  glm::vec4 color{0.196f, 0.196f, 0.196f, 1.f};
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // false lets lines run past the rectangle's width
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  float lineSpacing = 1.f;
  bool raycastTarget = true;

  void Fields(FieldVisitor& v) override {
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("color", color);
    v("alignment", alignment);
    v("wrap", wrap);
    v("bestFit", bestFit);
    v("minSize", minSize);
    v("maxSize", maxSize);
    v("lineSpacing", lineSpacing);
    v("raycastTarget", raycastTarget);
  }
  // Reports an unknown font (naming the object) and falls back to DejaVuSans. The text from the data
  // shows in the player's language from here on (bf/core/catalogue.h).
  void OnStart() override;

  // Shows `t` in the player's language: its translation when the catalogue has one, else as given.
  void SetText(const std::string& t);

  // Lines and size of the text in a rectangle `widthPx` x `heightPx` at `canvasScale` pixels per unit.
  TextLayout Layout(float widthPx, float heightPx, float canvasScale, const TextMeasurer& measurer) const;
};

// The player's text size: every label is laid out this much larger (or smaller). A larger text
// grows only as far as its rectangle holds it with a margin of 5 % of its width on either side, so
// a caption that fits its button at its own size still fits; one that did not keeps its own size. Clamped to
// 0.5..2; 1 by default.
void SetTextScale(float scale);
float TextScale();

// Greedy word wrap of UTF-8 `text` to `maxWidthPx` (no wrapping when <= 0); explicit newlines always
// break; a word wider than the line stands alone on its line.
std::vector<std::string> WrapText(std::string_view text, std::string_view font, float sizePx,
                                  float maxWidthPx, const TextMeasurer& measurer);

}  // namespace bf::ui
