#include "bf/core/main_loop.h"

namespace bf {

int RunMainLoop(MainLoopConfig config) {
  while (config.frame()) {
  }
  // Every write went to the disk synchronously already.
  return config.finish();
}

}  // namespace bf
