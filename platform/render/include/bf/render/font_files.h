#pragma once
// Where the fonts the game draws with are: found through fontconfig, as the desktop finds them, so a
// system that keeps its fonts elsewhere (or the player's own copy in ~/.local/share/fonts) works.
#include <filesystem>
#include <string_view>

namespace bf::gfx {

// The file of the font that fontconfig gives for `family` (bold or regular, TrueType first), when its
// family is the one asked for; else `fallback` (Debian's path) with a warning, once per font.
std::filesystem::path FindFontFile(std::string_view family, bool bold, const std::filesystem::path& fallback);

}  // namespace bf::gfx
