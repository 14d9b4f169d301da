#include "bf/core/assert.h"

#include "bf/core/log.h"

#include <cstdlib>

namespace bf::detail {

void AssertFailed(const char* condition, const char* file, int line, const std::string& message) {
  // Muting the log (tests that expect errors) must not hide why the program stops.
  log::SetMuted(false);
  log::Error("{}:{}: assertion '{}' failed: {}", file, line, condition, message);
  std::abort();
}

}  // namespace bf::detail
