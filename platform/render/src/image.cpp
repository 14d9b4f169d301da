/*
 * Turns image files into 8-bit RGBA pixels in memory and writes such pixels out as PNG. Loading
 * runs in stages: the file is read under a size cap, its PNG chunk layout is checked, and then
 * stb_image decodes it. A failure at any stage comes back as an error text naming the cause.
 * Pixels lie row after row, four bytes apiece, and the accessors, the loader and the writer all
 * rely on that layout.
 */
#include "bf/render/image.h"

#include "bf/base/assert.h"
#include "bf/base/input_file.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <memory>

namespace bf::gfx {

// Widening before the multiplication keeps the byte count out of int range trouble: 40000x40000
// needs 6,400,000,000 bytes.
Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4) {
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &fill, 4);
}

glm::u8vec4 Image::At(int x, int y) const {
  BF_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "pixel ({}, {}) outside a {}x{} image", x, y, width,
            height);
  // Row-major offset: in an image 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 c) {
  BF_ASSERT(x >= 0 && y >= 0 && x < width && y < height, "pixel ({}, {}) outside a {}x{} image", x, y, width,
            height);
  uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

namespace {

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  // Going through unsigned char stops bytes of 0x80 and above from sign-extending and spilling
  // ones into the higher bytes.
  const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Walks the PNG's chunks before the decoder sees them: the signature, a header chunk first whose sides
// are within kMaxImageSide, every chunk inside the file, and no empty image-data chunk (the decoder
// copies an empty first one from a null buffer). Empty when the file may be decoded, else why not.
std::string CheckPng(const std::string& bytes) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) return "not a PNG file";
  size_t at = 8;
  bool header = false, data = false;
  while (at < bytes.size()) {
    // A chunk takes at least 12 bytes: length, type and checksum, four each. Passing this check
    // also keeps the subtraction below from wrapping.
    if (bytes.size() - at < 12) return "a PNG chunk is cut short";
    const uint32_t length = BigEndian32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    // Compared by subtraction, since adding a huge length to the position could wrap in 32 bits.
    if (length > bytes.size() - at - 12)
      return fmt::format("the PNG chunk '{}' runs past the end of the file", type);
    if (!header) {
      if (type != "IHDR" || length != 13) return "the PNG does not start with its header chunk";
      const uint32_t width = BigEndian32(bytes, at + 8), height = BigEndian32(bytes, at + 12);
      if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
        return fmt::format("the image is {}x{} pixels; each side must be 1 to {}", width, height,
                           kMaxImageSide);
      header = true;
    } else if (type == "IDAT") {
      if (length == 0 && !data) return "the PNG's first image-data chunk is empty";
      data = true;
    } else if (type == "IEND") {
      return data ? std::string() : std::string("the PNG holds no image data");
    }
    // From the signature's end at 8, the 13-byte header chunk leads to 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  return "the PNG has no end chunk";
}

}  // namespace

Expected<Image> LoadImage(const std::filesystem::path& path) {
  const Expected<std::string> bytes = ReadInputFile(path.string(), kMaxImageFileBytes);
  if (!bytes) return Unexpected(fmt::format("cannot read image: {}", bytes.error()));
  if (std::string why = CheckPng(*bytes); !why.empty())
    return Unexpected(fmt::format("{}: cannot read image: {}", path.string(), why));
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the decoder deliver RGBA whatever the file holds; `channels` merely receives
  // the file's own count. The deleter frees the buffer on both return paths.
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()),
                            &w, &h, &channels, 4),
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
  // stb keeps the flip setting as global state, so it is set here to write the first row at the
  // top.
  stbi_flip_vertically_on_write(0);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    return Unexpected(fmt::format("{}: cannot write PNG", path.string()));
  }
  return {};
}

}  // namespace bf::gfx
