#pragma once
// Fonts to use in place of one that cannot be read: what fontconfig offers for a sans-serif face of
// that weight, best match first. It reads its configuration anew on each call (FONTCONFIG_FILE
// included), which costs a few milliseconds and happens only when a font has failed. A browser page
// has none: its fonts are packed with its data.
#include <filesystem>
#include <vector>

namespace bf::gfx {

std::vector<std::filesystem::path> FallbackFontFiles(bool bold);

}  // namespace bf::gfx
