/*
 * Runs frames with timing off, on and off again, then checks the frame count and the order of
 * phase names in the text report. The statistics belong to the process, not to a world, so the
 * test resets them at both ends.
 */
#include "bf/core/frame_stats.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "recorder.h"

namespace bf::test {
namespace {

// Empty because only its type counts: it is given a phase name of its own, apart from 'game code'.
class Navigator : public Component {};

// The phase names of the report's lines, in order (the header line left out).
std::vector<std::string> PhaseNames(const std::string& report) {
  std::vector<std::string> names;
  std::istringstream lines(report);
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name, word;
    // The name ends at the first word that starts with a digit. The cast is needed because isdigit
    // is undefined for negative char values.
    while (words >> word && !std::isdigit(static_cast<unsigned char>(word[0])))
      name += (name.empty() ? "" : " ") + word;  // "game code" is two words
    names.push_back(name);
  }
  return names;
}

TEST(FrameStats, ReportsEachPhaseThatRanAndOnlyWhileOn) {
  FrameStats::Reset();
  RegisterRecorder();
  World world;
  int physicsRuns = 0;
  world.AddSystem(
      Phase::PreUpdate, [&] { ++physicsRuns; }, "physics");
  world.CreateObject("a").AddComponent<Recorder>();
  FrameStats::SetPhaseOfClass(typeid(Navigator), "navigation");
  world.CreateObject("b").AddComponent<Navigator>();

  world.Frame(1.f / 60);  // off: nothing is recorded
  EXPECT_EQ(FrameStats::Report(), "");
  FrameStats::Enable(true);
  for (int i = 0; i < 3; ++i) world.Frame(1.f / 60);
  FrameStats::Enable(false);
  world.Frame(1.f / 60);

  const std::string report = FrameStats::Report();
  EXPECT_NE(report.find("over 3 frames"), std::string::npos) << report;
  EXPECT_EQ(PhaseNames(report),
            (std::vector<std::string>{"physics", "game code", "navigation", "scenes", "frame"}))
      << report;
  // One frame off, three on and one off: the system runs in all 5, while the report counts 3.
  EXPECT_EQ(physicsRuns, 5);
  FrameStats::Reset();
  EXPECT_EQ(FrameStats::Report(), "");
}

}  // namespace
}  // namespace bf::test
