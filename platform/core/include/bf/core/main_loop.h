#pragma once
// The program's frame loop. On the desktop a plain loop; in a browser the page drives the frames
// (the main function returns to the page, which calls back once a frame).
#include <functional>

namespace bf {

struct MainLoopConfig {
  // Runs one frame; false ends the loop.
  std::function<bool()> frame;
  // After the last frame: writes what the run leaves behind and gives the exit status.
  std::function<int()> finish;
  // Frames back to back instead of paced by the display (fixed-step runs: headless, scripted).
  bool unpaced = false;
};

// Runs the loop and ends the program with finish's status once everything written is durable.
// Returns that status where the platform returns from the loop (the desktop); a browser never returns.
int RunMainLoop(MainLoopConfig config);

}  // namespace bf
