#include "bf/render/font_library.h"

#include "bf/base/log.h"
#include "bf/render/font_fallback.h"

#include <fmt/format.h>

#include <cstdio>

namespace bf::gfx {

Expected<Font*> FontLibrary::Open(const std::filesystem::path& path, int pixelSize) {
  const auto key = std::make_pair(path.string(), pixelSize);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  // One atlas per file, shared by its sizes: a screen's few sizes of one face fill one texture.
  std::shared_ptr<GlyphAtlas>& atlas = atlases_[key.first];
  if (!atlas && pixelSize <= 120) atlas = std::make_shared<GlyphAtlas>(Font::kSharedAtlasSide);
  const std::shared_ptr<GlyphAtlas> shared = pixelSize <= 120 ? atlas : nullptr;
  auto font = Font::Open(Substitute(path), pixelSize, shared);
  if (!font && pixelSize > 0 && pixelSize <= 512 && !substitutes_.count(key.first)) {
    // A font that cannot be read would leave its texts blank: another one of the system's takes its
    // place, for every size, and says so once.
    const bool bold = path.filename().string().find("Bold") != std::string::npos;
    for (const std::filesystem::path& other : FallbackFontFiles(bold)) {
      if (other == path) continue;
      if (auto substitute = Font::Open(other, pixelSize, shared)) {
        log::Warning("[render] {}; {} is used in its place", font.error(), other.string());
        substitutes_[key.first] = other;
        font = std::move(substitute);
        break;
      }
    }
    if (!font) {
      return Unexpected(
          fmt::format("{}, and fontconfig offers no other font that can be read in its place", font.error()));
    }
  }
  if (!font) return Unexpected(font.error());
  Font* raw = font.value().get();
  fonts_.emplace(key, std::move(font).value());
  return raw;
}

std::filesystem::path FontLibrary::Substitute(const std::filesystem::path& path) const {
  const auto it = substitutes_.find(path.string());
  return it == substitutes_.end() ? path : it->second;
}

Font* FontLibrary::Get(const std::filesystem::path& path, int pixelSize) {
  auto font = Open(path, pixelSize);
  if (font) return font.value();
  // One message per file: a missing font would otherwise repeat every frame.
  if (failures_.emplace(path.string(), font.error()).second) log::Warning("[render] {}", font.error());
  return nullptr;
}

}  // namespace bf::gfx
