/*
 * Holds RGBA pixels in one tightly packed array, top row first, and moves them to and from image
 * files through stb. Reading and writing report failure as an error that begins with the path.
 */
#include "bf/render/image.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cassert>
#include <cstring>
#include <memory>

namespace bf::gfx {

Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4) {
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &fill, 4);
}

// The coordinates must lie inside the image; only the assert checks them.
glm::u8vec4 Image::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  // Four bytes a pixel, row by row: in a 10-wide image, (3, 2) starts at (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 c) {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

Expected<Image> LoadImage(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb convert to RGBA, whatever channel count the file has. The deleter frees
  // the pixels on both return paths.
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                              &stbi_image_free);
  if (!pixels) {
    return Unexpected(fmt::format("{}: cannot read image: {}", path.string(), stbi_failure_reason()));
  }
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels.get(), pixels.get() + size_t(w) * size_t(h) * 4);
  return image;
}

Expected<void> WritePng(const Image& image, const std::filesystem::path& path) {
  if (image.empty()) return Unexpected(fmt::format("{}: cannot write an empty image", path.string()));
  // The flip flag is global to stb, so it is reset here before writing.
  stbi_flip_vertically_on_write(0);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    return Unexpected(fmt::format("{}: cannot write PNG", path.string()));
  }
  return {};
}

}  // namespace bf::gfx
