#pragma once
// Programmer errors: BF_ASSERT(condition, "format", args...) writes the message, the condition and
// where it failed to the log as an error and aborts, in every build type. Bad data (assets, saves,
// scripts) is never asserted on; it gets a clear message and a safe fallback instead.
#include <fmt/format.h>

#include <string>

namespace bf::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line, const std::string& message);
}  // namespace bf::detail

#define BF_ASSERT(condition, ...)                                                             \
  do {                                                                                        \
    if (!(condition)) [[unlikely]]                                                            \
      ::bf::detail::AssertFailed(#condition, __FILE__, __LINE__, ::fmt::format(__VA_ARGS__)); \
  } while (false)
