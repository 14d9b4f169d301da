/*
 * Decodes one code point per call: the lead byte gives the sequence length and the top bits, and
 * each continuation byte appends six more.
 */
#include "utf8.h"

namespace bf::gfx::detail {

char32_t DecodeUtf8(std::string_view text, size_t& offset) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++offset;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07;
  } else {
    ++offset;
    return kReplacement;
  }
  if (offset + size_t(extra) >= text.size()) {  // truncated sequence
    ++offset;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char c = byte(offset + i);
    if ((c & 0xC0) != 0x80) {
      // Skipping just the lead byte lets the next call start at the byte that broke the sequence,
      // so a newline there is still seen.
      ++offset;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  offset += size_t(extra) + 1;
  return cp;
}

}  // namespace bf::gfx::detail
