#pragma once
// Where a frame's time goes, by phase (game code, physics, animation, navigation, trees, UI, render,
// scenes, other), for the executable's --stats. Off by default: the World times its stages and systems
// only while it is on, so an ordinary frame pays one flag test per stage.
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

 private:
  inline static bool enabled_ = false;
};

}  // namespace bf
