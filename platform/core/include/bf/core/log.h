#pragma once
// The engine's debug log: information, warning and error lines on standard error.
// Tests can capture the lines instead of (or as well as) printing them.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

// Writes one line; the level's prefix is added. Main thread only.
void Write(LogLevel level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Suppresses printing of lines below `level` (errors always print unless muted).
void SetMinimumPrintedLevel(LogLevel level);
// Stops printing entirely (tests that expect errors); capturing still works.
void SetMuted(bool muted);

// Collects every line written while it lives (nesting allowed; the innermost collects).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // True when some captured line of `level` contains `needle`.
  bool Contains(LogLevel level, std::string_view needle) const;
  bool ContainsAny(std::string_view needle) const;

 private:
  friend void Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  Capture* previous_;
};

}  // namespace log
}  // namespace bf
