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

// Unpaced runs take several frames a call, for up to this long: the page still gets its events in
// between, without paying the browser's dispatch for every frame.
constexpr double kUnpacedSliceMs = 8.0;

void Frame() {
  static bool finished = false;
  if (finished) return;
  const double start = emscripten_get_now();
  bool more = Loop().frame();
  while (more && Loop().unpaced && emscripten_get_now() - start < kUnpacedSliceMs) more = Loop().frame();
  if (more) return;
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
