#pragma once
// A number from text, with std::from_chars's rules: no leading spaces or '+', the longest valid
// prefix is read, and `ptr` tells where it stopped. Floating-point from_chars is missing from some
// standard libraries (the browser build's libc++ 13): there floats are read by strtof/strtod on a
// terminated copy (strtof for float, so there is no double rounding), held to from_chars's rules.
// The game runs in the "C" locale only.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace bf {
namespace detail {

template <class T>
std::from_chars_result ParseFloatWithStrtod(const char* first, const char* last, T& value) {
  static_assert(std::is_floating_point_v<T>);
  // strtod also skips spaces and takes '+' and hexadecimal forms, which from_chars does not.
  if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
      *first == '\f' || *first == '\v' || *first == '+')
    return {first, std::errc::invalid_argument};
  const std::string copy(first, last);
  const size_t sign = copy[0] == '-' ? 1 : 0;
  if (copy.size() > sign + 1 && copy[sign] == '0' && (copy[sign + 1] == 'x' || copy[sign + 1] == 'X')) {
    value = sign ? T(-0.0) : T(0);  // from_chars reads the "0" and stops before the 'x'
    return {first + sign + 1, std::errc()};
  }
  char* stop = nullptr;
  errno = 0;
  const T parsed =
      std::is_same_v<T, float> ? T(std::strtof(copy.c_str(), &stop)) : T(std::strtod(copy.c_str(), &stop));
  if (stop == copy.c_str()) return {first, std::errc::invalid_argument};
  const char* end = first + (stop - copy.c_str());
  // strtod reports ERANGE for subnormal results too; from_chars only when the value becomes 0 or
  // infinite. Out of range leaves `value` alone, as from_chars does.
  if (errno == ERANGE && (parsed == T(0) || std::isinf(parsed))) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace detail

template <class T>
std::from_chars_result ParseNumber(const char* first, const char* last, T& value) {
  if constexpr (std::is_integral_v<T>) {
    return std::from_chars(first, last, value);
  } else {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    return detail::ParseFloatWithStrtod(first, last, value);
#endif
  }
}

}  // namespace bf
