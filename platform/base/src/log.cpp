/*
 * Sends each log line to up to three places: the innermost live Capture, the run's log file, and
 * stderr. Until OpenFile succeeds, formatted lines queue in memory, and opening then writes them
 * out first, so the file starts with them in order. The state is shared by the whole process; the
 * level threshold and muting affect stderr alone.
 */
#include "bf/base/log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

namespace bf::log {
namespace {
Capture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Warning;
bool g_muted = false;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct LogFile {
  std::unique_ptr<std::FILE, FileCloser> file;
  std::string path;
  std::uintmax_t written = 0;
  std::uintmax_t maxBytes = 0;
  bool full = false;
};
LogFile g_file;

// Lines written before the file opens (the command line, the settings) wait here for it; a run
// that never opens one keeps only the first of them.
constexpr size_t kMaxPendingLines = 2000;
std::vector<std::string>& Pending() {
  static std::vector<std::string> pending;
  return pending;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}

// "HH:MM:SS [level] text": the wall-clock time says which lines belong together when reading it later.
std::string FileLine(LogLevel level, std::string_view text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char clock[16] = {};
  std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
  return fmt::format("{} {}{}\n", clock, Prefix(level), text);
}

// Needs an open file, since the handle is used unchecked; both callers make sure of that.
void Append(const std::string& line) {
  if (g_file.full) return;
  // A line that lands exactly on the limit still fits. With maxBytes 1000 and 990 written, a
  // 10-byte line goes in, but an 11-byte one sets `full`, and from then on even short lines are
  // dropped. The closing notice is written past the limit and not counted.
  if (g_file.written + line.size() > g_file.maxBytes) {
    g_file.full = true;
    const std::string last =
        fmt::format("[warning] the log file reached {} bytes; later lines are not kept\n", g_file.maxBytes);
    std::fputs(last.c_str(), g_file.file.get());
    std::fflush(g_file.file.get());
    return;
  }
  std::fputs(line.c_str(), g_file.file.get());
  g_file.written += line.size();
}

std::filesystem::path RunFile(const std::filesystem::path& folder, const std::string& name, int run) {
  return folder / (run == 0 ? name + ".log" : fmt::format("{}.{}.log", name, run));
}
}  // namespace

void Write(LogLevel level, std::string_view text) {
  // Captures get the bare text before any filtering, so they also see lines that are muted or
  // below the minimum level.
  if (g_capture) g_capture->lines_.push_back({level, std::string(text)});
  if (g_file.file) {
    Append(FileLine(level, text));
  } else if (Pending().size() < kMaxPendingLines) {
    Pending().push_back(FileLine(level, text));
  }
  if (g_muted || level < g_minimum) return;
  // The precision bounds the read, because a string_view need not end in a null.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void SetMinimumPrintedLevel(LogLevel level) {
  g_minimum = level;
}
void SetMuted(bool muted) {
  g_muted = muted;
}

std::string OpenFile(const std::string& folder, const FileOptions& options) {
  namespace fs = std::filesystem;
  // Closing first means a failed open leaves no file active, and later lines queue again.
  CloseFile();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Warning("cannot create the log folder {}: {}; this run keeps no log file", folder, ec.message());
    return {};
  }
  const int kept = std::max(1, options.keptRuns);
  // The oldest kept run makes way; each other one moves a place down.
  fs::remove(RunFile(folder, options.name, kept - 1), ec);
  // Runs from oldest to newest so that no rename lands on a file still to be moved. With 3 kept,
  // run 2 is deleted, 1 becomes 2, then 0 becomes 1; with 1 kept, the loop does nothing.
  for (int run = kept - 2; run >= 0; --run) {
    const fs::path from = RunFile(folder, options.name, run);
    if (fs::exists(from, ec)) fs::rename(from, RunFile(folder, options.name, run + 1), ec);
  }
  const fs::path path = RunFile(folder, options.name, 0);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
  if (!file) {
    Warning("cannot write the log file {}; this run keeps no log file", path.string());
    return {};
  }
  // A line at a time reaches the file, so a crash or a kill loses none of what came before.
  std::setvbuf(file.get(), nullptr, _IOLBF, 0);
  g_file.file = std::move(file);
  g_file.path = path.string();
  g_file.written = 0;
  g_file.maxBytes = options.maxBytes;
  g_file.full = false;
  // Queued lines count towards maxBytes too.
  for (const std::string& line : Pending()) Append(line);
  Pending().clear();
  return g_file.path;
}

// Replacing the whole struct closes the handle through FileCloser and empties the path filePath()
// returns.
void CloseFile() {
  g_file = LogFile{};
}

const std::string& filePath() {
  return g_file.path;
}

// Captures nest like a stack: the newest takes all lines until it is destroyed, so they must end
// in reverse order of creation.
Capture::Capture() : previous_(g_capture) {
  g_capture = this;
}
Capture::~Capture() {
  g_capture = previous_;
}

bool Capture::Contains(LogLevel level, std::string_view needle) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(needle) != std::string::npos) return true;
  return false;
}
bool Capture::ContainsAny(std::string_view needle) const {
  for (const auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace bf::log
