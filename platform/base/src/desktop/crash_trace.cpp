#include "bf/base/crash_trace.h"

#include "bf/base/log.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace bf {
namespace {

// Everything the handler needs is made before a crash: inside it only async-signal-safe calls run.
char g_folder[4096] = {};
char g_header[512] = {};
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]] = {};
// The stack the handler runs on, so that a stack overflow can still be reported.
alignas(16) char g_altStack[64 * 1024];

void Put(int fd, const char* text) {
  const size_t n = std::strlen(text);
  size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, text + done, n - done);
    if (w <= 0) return;
    done += static_cast<size_t>(w);
  }
}

// `digits` decimal digits of `value`, zero-padded, at `out`.
void PutDigits(char* out, long value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV, a bad memory access";
    case SIGBUS:
      return "SIGBUS, a bad memory access";
    case SIGFPE:
      return "SIGFPE, an arithmetic fault";
    case SIGILL:
      return "SIGILL, an illegal instruction";
    case SIGABRT:
      return "SIGABRT, an abort";
  }
  return "a fatal signal";
}

void OnCrash(int sig, siginfo_t*, void*) {
  // crash-YYYYMMDD-HHMMSS-PID.txt in UTC: gmtime is not async-signal-safe, so the date is worked out here.
  const std::time_t now = std::time(nullptr);
  long days = now / 86400, secs = now % 86400;
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  days += 719468;
  const long era = days / 146097, doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
  const long year = yoe + era * 400 + (month <= 2);
  char name[] = "/crash-YYYYMMDD-HHMMSS-PPPPPPP.txt";
  PutDigits(name + 7, year, 4);
  PutDigits(name + 11, month, 2);
  PutDigits(name + 13, day, 2);
  PutDigits(name + 16, secs / 3600, 2);
  PutDigits(name + 18, secs / 60 % 60, 2);
  PutDigits(name + 20, secs % 60, 2);
  PutDigits(name + 23, ::getpid(), 7);
  char path[sizeof g_folder + sizeof name] = {};
  std::strcpy(path, g_folder);
  std::strcat(path, name);

  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    Put(fd, g_header);
    Put(fd, "crashed on ");
    Put(fd, SignalName(sig));
    Put(fd, "\nstack, innermost first (exe(function+offset) [address]):\n");
    void* frames[128];
    const int n = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, n, fd);
    Put(fd,
        "names are as the linker keeps them (`c++filt` reads them out); a frame shown as exe(+offset) is\n"
        "named by `addr2line -f -C -e EXE OFFSET` with the same build\n");
    ::close(fd);
    Put(STDERR_FILENO, "brindlefrost crashed (");
    Put(STDERR_FILENO, SignalName(sig));
    Put(STDERR_FILENO, "); the stack trace is in ");
    Put(STDERR_FILENO, path);
    Put(STDERR_FILENO, "\n");
  } else {
    Put(STDERR_FILENO, "brindlefrost crashed (");
    Put(STDERR_FILENO, SignalName(sig));
    Put(STDERR_FILENO, "); no stack trace could be written to ");
    Put(STDERR_FILENO, g_folder);
    Put(STDERR_FILENO, "\n");
  }
  // The crash goes on as it would have without us: the earlier handler (a sanitizer's report) or the
  // default action, once this handler returns (a fault repeats; a sent signal is raised again).
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
    if (kSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
  ::raise(sig);
}

}  // namespace

void InstallCrashTrace(const std::string& folder, const std::string& program, const std::string& version) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) log::Warning("cannot create the crash folder {}: {}", folder, ec.message());
  std::snprintf(g_folder, sizeof g_folder, "%s", folder.c_str());
  std::snprintf(g_header, sizeof g_header, "%s %s ", program.c_str(), version.c_str());
  // backtrace() loads its unwinder on first use, which allocates: done now, not in the handler.
  void* warmUp[4];
  ::backtrace(warmUp, 4);

  stack_t alt{};
  alt.ss_sp = g_altStack;
  alt.ss_size = sizeof g_altStack;
  ::sigaltstack(&alt, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnCrash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
    ::sigaction(kSignals[i], &action, &g_previous[i]);
}

}  // namespace bf
