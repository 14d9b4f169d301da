#pragma once
// Fonts by (file, pixel size), opened once and kept for the library's lifetime.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bf/render/font.h"

namespace bf::gfx {

// Where Debian's font packages (fonts-dejavu-core, fonts-font-awesome) put them: the fallbacks when
// fontconfig does not find the fonts (bf/render/font_files.h).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kIconFontPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

class FontLibrary {
 public:
  // The font at that size, opening it on first use. A file that cannot be opened is replaced by the
  // best sans-serif font of the same weight that fontconfig offers (said once on stderr); nullptr
  // (and a message on stderr, once per file) when none can be opened either. The pointer lives as
  // long as the library.
  Font* Get(const std::filesystem::path& path, int pixelSize);
  // Same, with the reason on failure.
  Expected<Font*> Open(const std::filesystem::path& path, int pixelSize);
  size_t size() const { return fonts_.size(); }

 private:
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
  std::map<std::string, std::string> failures_;
  std::map<std::string, std::shared_ptr<GlyphAtlas>> atlases_;  // by file
  std::map<std::string, std::filesystem::path> substitutes_;    // a font read in place of a file

  std::filesystem::path Substitute(const std::filesystem::path& path) const;
};

}  // namespace bf::gfx
