#pragma once
// A GPU texture (RAII). Created by RenderDevice; under the null device it only records its size.
// UV origin is the bottom-left of the image (v grows upwards), as for meshes.
#include <cstdint>
#include <memory>

namespace bf::gfx {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

struct TextureOptions {
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  bool mipmaps = true;
};

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // True when the texture has a size (it may still have no GL object under the null device).
  bool valid() const { return width_ > 0 && height_ > 0; }
  // The GL texture name, 0 under the null device. For the device's own passes.
  uint32_t glName() const { return name_; }

  // Used by the device when it creates the texture; not for game code.
  Texture(uint32_t glName, int width, int height, std::weak_ptr<void> context);

 private:
  void Release();
  uint32_t name_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::weak_ptr<void> context_;  // expired once the GL context is gone: then there is nothing to delete
};

}  // namespace bf::gfx
