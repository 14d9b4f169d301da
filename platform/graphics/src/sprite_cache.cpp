/*
 * Keeps one entry per sprite name, holding a texture and the sprite that points at it. Find and
 * SizeOf go through Load, which reads a PNG and an optional YAML border the first time a name is
 * asked for. SetPixels fills the same entries from memory instead, and Forget drops one so that
 * the next lookup goes back to the files.
 */
#include "bf/graphics/sprite_cache.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

#include "bf/base/log.h"

namespace bf {

// On failure the result is empty and `error` holds the message; on success `error` is left
// untouched. A list of [1, 2, 3, 4] comes back as (1, 4, 3, 2).
std::optional<glm::vec4> ParseSpriteBorder(const std::string& text, const std::string& sourceName,
                                           std::string& error) {
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::ParserException& e) {
    error = fmt::format("{}:{}: {}", sourceName, e.mark.line + 1, e.msg);
    return std::nullopt;
  }
  // An empty file or a bare scalar has no map to index, so it counts as having no border.
  const YAML::Node border = root.IsMap() ? root["border"] : YAML::Node();
  if (!border) return glm::vec4(0.f);  // no slicing
  // yaml-cpp counts lines from 0, while messages count from 1.
  const int line = border.Mark().line + 1;
  if (!border.IsSequence() || border.size() != 4) {
    error = fmt::format("{}:{}: border: expected [left, top, right, bottom]", sourceName, line);
    return std::nullopt;
  }
  float v[4];
  for (size_t i = 0; i < 4; ++i) {
    try {
      v[i] = border[i].as<float>();
    } catch (const YAML::Exception&) {
      error = fmt::format("{}:{}: border[{}]: expected a number of pixels", sourceName, line, i);
      return std::nullopt;
    }
    if (v[i] < 0.f) {
      error = fmt::format("{}:{}: border[{}]: negative", sourceName, line, i);
      return std::nullopt;
    }
  }
  // The file lists left, top, right, bottom; the renderer wants left, bottom, right, top.
  return glm::vec4(v[0], v[3], v[2], v[1]);
}

SpriteCache::SpriteCache(gfx::RenderDevice& device, std::filesystem::path spriteFolder)
    : device_(&device), folder_(std::move(spriteFolder)) {}

SpriteCache::Entry& SpriteCache::Load(const std::string& name) {
  if (auto it = entries_.find(name); it != entries_.end()) return *it->second;
  auto entry = std::make_unique<Entry>();
  const std::filesystem::path png = folder_ / (name + ".png");
  gfx::TextureOptions options;
  options.wrap = gfx::TextureWrap::Clamp;
  auto texture = device_->LoadTexture(png, options);
  if (!texture) {
    log::Error("sprite '{}': {} (drawn as a plain quad)", name, texture.error());
    // The entry is stored even so, which keeps later lookups from trying the disk and logging
    // again.
    entry->missing = true;
  } else {
    entry->texture = std::move(texture).value();
    // Points into the same Entry. The entry is heap-allocated and only its unique_ptr moves into
    // the map, so this address stays good.
    entry->sprite.texture = &entry->texture;
    const std::filesystem::path yaml = folder_ / (name + ".yaml");
    // With an error code the check reports false instead of throwing, and the sprite simply has no
    // border.
    std::error_code ec;
    if (std::filesystem::is_regular_file(yaml, ec)) {
      std::ifstream in(yaml);
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      if (auto border = ParseSpriteBorder(text.str(), yaml.string(), error)) {
        entry->sprite.border = *border;
      } else {
        log::Error("sprite '{}': {} (drawn without slicing)", name, error);
      }
    }
  }
  return *entries_.emplace(name, std::move(entry)).first->second;
}

const gfx::Sprite* SpriteCache::Find(const std::string& name) {
  Entry& e = Load(name);
  return e.missing ? nullptr : &e.sprite;
}

void SpriteCache::SetPixels(const std::string& name, const gfx::Image& image) {
  // Looks in the map directly, since Load would search for a PNG that a generated sprite need not
  // have.
  auto it = entries_.find(name);
  if (it == entries_.end()) it = entries_.emplace(name, std::make_unique<Entry>()).first;
  Entry& e = *it->second;
  gfx::TextureOptions options;
  options.wrap = gfx::TextureWrap::Clamp;
  options.mipmaps = false;  // refreshed every frame: mipmaps would have to be rebuilt each time
  device_->UpdateTexture(e.texture, image, options);
  // Starting from a fresh Sprite drops any border read earlier from YAML.
  e.sprite = gfx::Sprite{};
  e.sprite.texture = &e.texture;
  e.missing = !e.texture.valid();
}

void SpriteCache::Forget(const std::string& name) {
  // Erasing destroys the Entry, so pointers that Find gave out for this name must not be used
  // afterwards.
  if (auto it = entries_.find(name); it != entries_.end()) entries_.erase(it);
}

glm::ivec2 SpriteCache::SizeOf(const std::string& name) {
  Entry& e = Load(name);
  return e.missing ? glm::ivec2(0) : glm::ivec2(e.texture.width(), e.texture.height());
}

}  // namespace bf
