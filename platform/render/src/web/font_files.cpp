#include "bf/render/font_files.h"

namespace bf::gfx {

// The page has no fontconfig: its fonts are packed with its data at the paths the desktop falls back to.
std::filesystem::path FindFontFile(std::string_view, bool, const std::filesystem::path& fallback) {
  return fallback;
}

}  // namespace bf::gfx
