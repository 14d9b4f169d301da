/*
 * Owns one GL texture name and deletes it when the object dies or is assigned over. Moving zeroes
 * the source's name, so a single object remains responsible for the deletion. The weak context
 * link tells Release whether there is still a context to delete from.
 */
#include "bf/render/texture.h"

#include "gl_api.h"

#include "gl_context_link.h"

#include <utility>

namespace bf::gfx {

Texture::Texture(uint32_t glName, int width, int height, std::weak_ptr<void> context)
    : name_(glName), width_(width), height_(height), context_(std::move(context)) {}

Texture::~Texture() {
  Release();
}

Texture::Texture(Texture&& other) noexcept
    : name_(std::exchange(other.name_, 0)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      context_(std::move(other.context_)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    Release();
    name_ = std::exchange(other.name_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    context_ = std::move(other.context_);
  }
  return *this;
}

void Texture::Release() {
  // After the device is gone its context has taken the texture with it.
  if (name_ == 0) return;
  if (const std::shared_ptr<void> link = context_.lock()) {
    // Names belong to a context, so deleting under another current one could destroy an unrelated
    // texture.
    detail::MakeLinkCurrent(link);
    GLuint n = name_;
    glDeleteTextures(1, &n);
  }
  name_ = 0;
}

}  // namespace bf::gfx
