#pragma once
// On a crash (a bad memory access, an abort, a floating-point trap, an illegal instruction) the
// program writes where it was, a stack trace from glibc's backtrace with the function names the
// executable exports, to a file in a folder of its own, and says where in one line on standard
// error. The crash then goes on as it would have (the signal's earlier handler, or the default
// one: a core and the signal's exit status).
#include <string>

namespace bf {

// `folder` is created now; `program` and `version` head each trace. Call once, early in main.
void InstallCrashTrace(const std::string& folder, const std::string& program, const std::string& version);

}  // namespace bf
