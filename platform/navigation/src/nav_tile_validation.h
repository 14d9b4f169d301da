#pragma once
// Checks Detour tile data read from a file before Detour sees it: Detour trusts every count and index in
// a tile, so a damaged file would otherwise read out of bounds instead of failing.
#include <optional>
#include <string>

namespace bf::nav {

// A message naming the first inconsistent field of the solo tile in `data` (`size` bytes, 4-byte aligned),
// or nothing when it is safe to hand to Detour.
std::optional<std::string> ValidateTile(const unsigned char* data, int size);

}  // namespace bf::nav
