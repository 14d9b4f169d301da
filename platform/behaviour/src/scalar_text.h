#pragma once
// Strict conversions of YAML scalar text: the whole text must be the number or boolean, so "2.5s" or
// "yes please" is an error rather than a silent 2.5 or true.
#include <optional>
#include <string_view>

namespace bf::bt::detail {

std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
// "true"/"false" (also capitalised); YAML 1.1's yes/no/on/off are deliberately not booleans here.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace bf::bt::detail
