#pragma once
// A number from text, with std::from_chars's rules: no leading spaces or '+', the longest valid
// prefix is read, and `end` tells where it stopped. Floating-point from_chars is missing from some
// standard libraries (the browser build's libc++), so floats go through strtod on a terminated copy
// there (strtof for float, so no double rounding); the "C" locale is the only one the game runs in.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace bf {

template <class T>
std::from_chars_result ParseNumber(const char* first, const char* last, T& value) {
  if constexpr (std::is_integral_v<T>) {
    return std::from_chars(first, last, value);
  } else {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    static_assert(std::is_floating_point_v<T>);
    // strtod skips spaces and takes '+', hex and "nan(...)" forms that from_chars would not.
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
        *first == '\f' || *first == '\v' || *first == '+')
      return {first, std::errc::invalid_argument};
    const std::string copy(first, last);
    const char* digits = copy.c_str() + (copy[0] == '-' ? 1 : 0);
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      value = 0;  // from_chars reads the "0" and stops before the 'x'
      return {first + (digits - copy.c_str()) + 1, std::errc()};
    }
    char* stop = nullptr;
    errno = 0;
    const T parsed =
        std::is_same_v<T, float> ? T(std::strtof(copy.c_str(), &stop)) : T(std::strtod(copy.c_str(), &stop));
    if (stop == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* end = first + (stop - copy.c_str());
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
#endif
  }
}

}  // namespace bf
