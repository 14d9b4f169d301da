/*
 * Sends leveled messages to stderr and copies them into the innermost live Capture; captures form
 * a stack through previous_, so they must be destroyed in reverse order of creation.
 */
#include "bf/core/log.h"

#include <cstdio>

namespace bf::log {
namespace {
Capture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;
bool g_muted = false;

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
}  // namespace

void Write(LogLevel level, std::string_view text) {
  // Recording comes before the mute and level checks, so a Capture also sees messages that are
  // never printed.
  if (g_capture) g_capture->lines_.push_back({level, std::string(text)});
  if (g_muted || level < g_minimum) return;
  // A string_view need not end in a zero byte, so the length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void SetMinimumPrintedLevel(LogLevel level) {
  g_minimum = level;
}
void SetMuted(bool muted) {
  g_muted = muted;
}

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
