/*
 * Each function converts a whole text or returns nullopt, leaving the error message to the caller.
 */
#include "scalar_text.h"

#include "bf/base/parse_number.h"

#include <charconv>

#include <cmath>

namespace bf::bt::detail {

std::optional<float> ParseFloat(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = bf::ParseNumber(text.data(), end, value);
  // The finite check keeps infinity and NaN out of the result.
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseInt(std::string_view text) {
  // std::from_chars accepts no leading '+', so it is dropped first: "+7" gives 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "2.5" stops at the dot and "99999999999" is out of range, so both give nullopt.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  return std::nullopt;
}

}  // namespace bf::bt::detail
