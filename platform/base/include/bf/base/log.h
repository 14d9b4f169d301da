#pragma once
// The engine's debug log: information, warning and error lines. The terminal (standard error) gets
// warnings and errors, information lines too when asked (--verbose); the log file, once opened, gets
// every line, those written before it opened included. Tests can capture the lines as well.
#include <fmt/format.h>

#include <cstdint>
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

// The lowest level printed on the terminal (Warning unless changed; errors always print unless muted).
void SetMinimumPrintedLevel(LogLevel level);
// Stops printing entirely (tests that expect errors); capturing and the file still work.
void SetMuted(bool muted);

struct FileOptions {
  // How many runs' files are kept in the folder, this one included: `name.log` is this run's,
  // `name.1.log` the one before, and so on.
  int keptRuns = 5;
  // A run's file stops growing here, with a line that says so.
  std::uintmax_t maxBytes = 8u << 20;
  std::string name = "brindlefrost";
};
// Opens this run's log file in `folder` (created if needed), moving the earlier runs' files one
// place down and dropping the oldest. Lines written so far go in first. Returns the file's path, or
// an empty string when the folder or the file cannot be made (the terminal still gets the lines,
// and a warning says why).
std::string OpenFile(const std::string& folder, const FileOptions& options = {});
// Closes the file (at exit, and in tests); later lines are kept for the next OpenFile.
void CloseFile();
// The open file's path, or empty.
const std::string& filePath();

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
