#pragma once
// Programmer errors: BF_ASSERT(condition, "format", args...) writes the message, the condition and
// where it failed to standard error and aborts, in every build type (a muted log does not hide it).
// Bad data (assets, saves, scripts) is never asserted on; it gets a clear message and a safe
// fallback instead. Header-only, so that every facility can use it without depending on another.
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bf::detail {
[[noreturn]] inline void AssertFailed(const char* condition, const char* file, int line,
                                      const std::string& message) {
  std::fputs(
      fmt::format("[error] {}:{}: assertion '{}' failed: {}\n", file, line, condition, message).c_str(),
      stderr);
  std::abort();
}
}  // namespace bf::detail

#define BF_ASSERT(condition, ...)                                                             \
  do {                                                                                        \
    if (!(condition)) [[unlikely]]                                                            \
      ::bf::detail::AssertFailed(#condition, __FILE__, __LINE__, ::fmt::format(__VA_ARGS__)); \
  } while (false)
