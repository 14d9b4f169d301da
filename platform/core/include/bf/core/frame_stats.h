#pragma once
// Where a frame's time goes, by phase (game code, physics, animation, navigation, trees, UI, render,
// scenes, other), for the executable's --stats. Off by default: the World times its stages and systems
// only while it is on, so an ordinary frame pays one flag test per stage. Apart from the phases, whole
// frames can be timed (wall and CPU time), so that the slowest frame of a run, a hitch, is visible.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>

namespace bf {

class FrameStats {
 public:
  static void Enable(bool on);
  static bool enabled() { return enabled_; }
  // Adds to the current frame's total of `phase` (a name that lives as long as the program: a literal).
  static void Add(std::string_view phase, double microseconds);
  // Components of this class count their update calls under `phase` instead of "game code".
  static void SetPhaseOfClass(std::type_index type, std::string_view phase);
  static std::string_view PhaseOfClass(std::type_index type);
  // Closes the current frame: each phase seen so far gets one sample (0 when it did not run).
  static void EndFrame();
  // One line a phase, in order of first appearance: median and 90th percentile microseconds per frame,
  // then the whole frame's; empty before the first frame.
  static std::string Report();
  static void Reset();

  // Whole frames, timed by World::Frame while this is on (off by default): the wall time, and the CPU time
  // of the thread that runs the frame, which other programs on a busy machine do not inflate.
  static void EnableFrameTimes(bool on);
  static bool frameTimesEnabled() { return frameTimesEnabled_; }
  static void BeginWholeFrame();
  static void EndWholeFrame(std::int64_t frame);
  struct WholeFrames {
    std::size_t count = 0;
    double medianUs = 0.0;
    double p99Us = 0.0;
    double maxUs = 0.0;
    double maxCpuUs = 0.0;
    std::int64_t maxCpuFrame = -1;  // the frame (Time::frameCount()) with the most CPU time; -1 before any
  };
  static WholeFrames Summary();

 private:
  inline static bool enabled_ = false;
  inline static bool frameTimesEnabled_ = false;
};

}  // namespace bf
