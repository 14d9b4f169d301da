#include "bf/render/font_library.h"

#include "bf/base/log.h"

#include <cstdio>

namespace bf::gfx {

Expected<Font*> FontLibrary::Open(const std::filesystem::path& path, int pixelSize) {
  const auto key = std::make_pair(path.string(), pixelSize);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  // One atlas per file, shared by its sizes: a screen's few sizes of one face fill one texture.
  std::shared_ptr<GlyphAtlas>& atlas = atlases_[key.first];
  if (!atlas && pixelSize <= 120) atlas = std::make_shared<GlyphAtlas>(Font::kSharedAtlasSide);
  auto font = Font::Open(path, pixelSize, pixelSize <= 120 ? atlas : nullptr);
  if (!font) return Unexpected(font.error());
  Font* raw = font.value().get();
  fonts_.emplace(key, std::move(font).value());
  return raw;
}

Font* FontLibrary::Get(const std::filesystem::path& path, int pixelSize) {
  auto font = Open(path, pixelSize);
  if (font) return font.value();
  // One message per file: a missing font would otherwise repeat every frame.
  if (failures_.emplace(path.string(), font.error()).second) log::Warning("[render] {}", font.error());
  return nullptr;
}

}  // namespace bf::gfx
