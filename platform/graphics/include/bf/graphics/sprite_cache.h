#pragma once
// UI sprites by name: assets/sprites/<name>.png, with optional nine-slice borders from
// assets/sprites/<name>.yaml (`border: [left, top, right, bottom]` in texture pixels). Each sprite is
// loaded once; a missing one is reported once and then drawn as a plain quad by the caller.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "bf/render/render_device.h"
#include "bf/render/sprite.h"
#include "bf/render/texture.h"

namespace bf {

class SpriteCache {
 public:
  // `spriteFolder` holds the PNG and YAML files. The device must outlive the cache.
  SpriteCache(gfx::RenderDevice& device, std::filesystem::path spriteFolder);
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite called `name`, or nullptr when its PNG is missing or unreadable. The pointer (and
  // its texture) lives as long as the cache.
  const gfx::Sprite* Find(const std::string& name);
  // Texture size in pixels of a loaded sprite ({0, 0} when missing).
  glm::ivec2 SizeOf(const std::string& name);
  size_t loadedCount() const { return entries_.size(); }

  // Makes `name` a sprite drawn from `image` (top row first) instead of a file: the first call
  // creates its texture, later ones refresh it (a video's frames). Images with `Image` components
  // naming it show the new pixels from the next drawn frame on.
  void SetPixels(const std::string& name, const gfx::Image& image);
  // Drops a sprite made by SetPixels (or loaded), freeing its texture; a later Find reads the file.
  void Forget(const std::string& name);

 private:
  struct Entry {
    gfx::Texture texture;
    gfx::Sprite sprite;
    bool missing = false;
  };
  Entry& Load(const std::string& name);
  gfx::RenderDevice* device_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
};

// Reads nine-slice borders from a sprite's YAML text: left, bottom, right, top as the renderer
// wants them. Errors name `sourceName`, the line and the field.
std::optional<glm::vec4> ParseSpriteBorder(const std::string& text, const std::string& sourceName,
                                           std::string& error);

}  // namespace bf
