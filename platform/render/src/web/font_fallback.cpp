#include "bf/render/font_fallback.h"

namespace bf::gfx {

// The page has no fontconfig, and its fonts are the ones packed with its data: nothing stands in.
std::vector<std::filesystem::path> FallbackFontFiles(bool) {
  return {};
}

}  // namespace bf::gfx
