#pragma once
// Text measurement and layout in pixels (origin top-left, y down), UTF-8 input. Works without GL.
#include <filesystem>
#include <string_view>
#include <vector>

#include "bf/render/rect.h"

namespace bf::gfx {

class Font;
class FontLibrary;

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextSettings {
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;          // break lines at spaces to fit the box width (long words break anywhere)
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool bestFit = false;      // shrink (never grow) the size until the text fits the box
  int bestFitMinSize = 8;    // smallest pixel size best fit may use
};

struct PlacedGlyph {
  Rect quad;              // pixels, relative to the layout origin (the box's top-left)
  UvRect uv;              // in the font's atlas (v = atlas row / atlas height)
  size_t byteOffset = 0;  // of the code point in the source text
};

struct TextLine {
  size_t firstByte = 0;   // of the line's text in the source (after a consumed break)
  size_t endByte = 0;     // one past the last byte shown on this line
  float width = 0.0f;     // pixels, without trailing spaces
  float x = 0.0f;         // left edge after alignment, relative to the box
  float baseline = 0.0f;  // relative to the box top
};

struct TextLayout {
  Font* font = nullptr;  // the font actually used (best fit may pick a smaller size)
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // width of the widest line, height of all lines
  bool fits = true;      // false when the text overflows the box height (or width without wrap)
};

// Width of the widest line and total height, in pixels; '\n' starts a new line. No wrapping.
glm::vec2 MeasureText(Font& font, std::string_view text);
// Same, wrapped at spaces to `maxWidth` pixels.
glm::vec2 MeasureText(Font& font, std::string_view text, float maxWidth);

// Lays `text` out in a box of `boxSize` pixels with `font` (no best fit).
TextLayout LayoutText(Font& font, std::string_view text, glm::vec2 boxSize, const TextSettings& settings);
// Lays out with the font file at `pixelSize`; with settings.bestFit, picks the largest size from
// bestFitMinSize to pixelSize that fits. An empty layout (font nullptr) when the file cannot be opened.
TextLayout LayoutText(FontLibrary& fonts, const std::filesystem::path& fontPath, int pixelSize,
                      std::string_view text, glm::vec2 boxSize, const TextSettings& settings);

}  // namespace bf::gfx
