#include "bf/base/crash_trace.h"

namespace bf {

// A page that crashes shows it in the browser's console, with the browser's own stack trace.
void InstallCrashTrace(const std::string&, const std::string&, const std::string&) {}

}  // namespace bf
