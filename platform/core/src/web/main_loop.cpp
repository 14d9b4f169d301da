// The browser's frame loop: the page calls a frame at each animation frame (or back to back for
// fixed-step runs); main's stack stays alive while it does.
#include "bf/core/main_loop.h"

#include "bf/core/storage.h"

#include <emscripten.h>

#include <utility>

namespace bf {
namespace {

MainLoopConfig& Loop() {
  static MainLoopConfig loop;
  return loop;
}

void Frame() {
  static bool finished = false;
  if (finished) return;
  if (Loop().frame()) return;
  finished = true;
  emscripten_cancel_main_loop();
  const int status = Loop().finish();
  // The page exits (and reports the status) only once the save has reached the page's storage.
  storage::WhenDurable([status] {
    // Also runs the page's exit hook, which hands the status to whoever drives the page.
    emscripten_force_exit(status);
  });
}

}  // namespace

int RunMainLoop(MainLoopConfig config) {
  const bool unpaced = config.unpaced;
  Loop() = std::move(config);
  emscripten_set_main_loop(Frame, 0, 0);
  if (unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  // Leaves main without unwinding it: its locals live on for the frames.
  emscripten_exit_with_live_runtime();
  return 0;
}

}  // namespace bf
