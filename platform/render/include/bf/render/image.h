#pragma once
// CPU-side RGBA8 pixels, top row first (the order of PNG files and of screen rows read top-down).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <vector>

#include "bf/base/expected.h"

namespace bf::gfx {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  // An image of the given size filled with one colour (components 0..255).
  Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at column x, row y (row 0 is the top); no bounds check beyond an assert.
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 c);
};

// The largest image read: a side of at most this many pixels, a file of at most this many bytes.
inline constexpr uint32_t kMaxImageSide = 8192;
inline constexpr size_t kMaxImageFileBytes = 64u << 20;

// Decodes a PNG into RGBA8. Only PNG, the one format the game ships, is read (the decoder would take
// other formats by their content whatever the file's name), and only within the limits above.
Expected<Image> LoadImage(const std::filesystem::path& path);
// Writes the image as a PNG; the top row stays at the top of the file.
Expected<void> WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace bf::gfx
