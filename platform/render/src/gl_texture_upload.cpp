/*
 * Creates GL textures from CPU pixels and rewrites them in place, as RGBA images or as one-byte
 * glyph coverage. The upload functions generate a name and hand it to a Texture together with a
 * weak reference to its context; the refresh functions write into existing storage and return
 * silently when their size checks fail. The right context must be current on entry, and a texture
 * that was written stays bound to the active unit.
 */
#include "gl_texture_upload.h"

#include "gl_api.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bf::gfx::detail {

Texture UploadTexture(const Image& image, const TextureOptions& options, bool flipRows,
                      std::weak_ptr<void> context) {
  // An empty image yields a default Texture, before a GL name is generated.
  if (image.empty()) return {};
  std::vector<uint8_t> flipped;
  const uint8_t* pixels = image.rgba.data();
  if (flipRows) {
    const size_t stride = size_t(image.width) * 4;
    flipped.resize(image.rgba.size());
    for (int y = 0; y < image.height; ++y) {
      // GL takes the first row in memory as v = 0, so the rows are reversed: in an image 3 high,
      // row 0 goes to 2, row 1 stays and row 2 goes to 0.
      std::memcpy(&flipped[size_t(image.height - 1 - y) * stride], &image.rgba[size_t(y) * stride], stride);
    }
    pixels = flipped.data();
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const bool linear = options.filter == TextureFilter::Linear;
  GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
  if (options.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  }
  // Must be set even without mipmaps: GL's default minifying filter expects them, and the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return Texture(name, image.width, image.height, std::move(context));
}

void RefreshTexture(const Texture& texture, const Image& image, bool flipRows) {
  // glTexSubImage2D cannot resize storage, so an image of another size is ignored.
  if (!texture.glName() || image.width != texture.width() || image.height != texture.height()) return;
  glBindTexture(GL_TEXTURE_2D, texture.glName());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!flipRows) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data());
    return;
  }
  // Row by row from the bottom: no copy of the image is needed.
  const size_t stride = size_t(image.width) * 4;
  // In an image 256 high, row 0 is written to texture row 255 and the last row to 0, at the price
  // of one GL call per row.
  for (int y = 0; y < image.height; ++y)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, image.height - 1 - y, image.width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    &image.rgba[size_t(y) * stride]);
}

Texture UploadAtlas(const GlyphAtlas& atlas, std::weak_ptr<void> context) {
  if (atlas.width <= 0 || atlas.height <= 0) return {};
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Null data reserves the full atlas size; RefreshAtlas below fills the rows in use.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // One coverage byte a texel; the overlay shader reads it as alpha (WebGL 2 has no texture swizzle).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The rows not packed yet are never sampled: only glyph rectangles are drawn.
  Texture texture(name, atlas.width, atlas.height, std::move(context));
  RefreshAtlas(texture, atlas);
  return texture;
}

void RefreshAtlas(const Texture& texture, const GlyphAtlas& atlas) {
  if (!texture.glName() || atlas.width != texture.width() || atlas.rows() == 0) return;
  glBindTexture(GL_TEXTURE_2D, texture.glName());
  // Rows are packed one byte a texel. With GL's default alignment of 4, a width of 509 would be
  // read at 512 bytes a row, skewing the glyphs and running past the data.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Only the top part in use is sent: 40 rows of an atlas 512 high cost 40 times its width in
  // bytes.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, std::min(atlas.rows(), atlas.height), GL_RED,
                  GL_UNSIGNED_BYTE, atlas.coverage.data());
}

}  // namespace bf::gfx::detail
