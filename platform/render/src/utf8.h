#pragma once
// UTF-8 decoding for text layout. Malformed bytes decode as U+FFFD so bad strings still lay out.
#include <cstddef>
#include <string_view>

namespace bf::gfx::detail {

// Decodes the code point at `offset` and advances `offset` past it (by at least one byte).
char32_t DecodeUtf8(std::string_view text, size_t& offset);

}  // namespace bf::gfx::detail
