#include "bf/core/frame_stats.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "bf/core/time.h"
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

// The slowest frame is named by its CPU time: a frame that spins for 20 ms of the thread's CPU stands out
// of frames that do nothing, whatever else the machine runs.
TEST(FrameStats, WholeFramesNameTheFrameWithTheMostCpuTime) {
  FrameStats::Reset();
  World world;
  int frame = 0;
  long spun = -1;
  world.AddSystem(Phase::PreUpdate, [&] {
    if (++frame != 4) return;
    spun = Time::frameCount();
    const std::clock_t start = std::clock();
    volatile double sink = 0.0;
    while (std::clock() - start < CLOCKS_PER_SEC / 50) sink = sink + 1.0;
  });
  world.Frame(1.f / 60);  // off: not counted
  EXPECT_EQ(FrameStats::Summary().count, 0u);
  FrameStats::EnableFrameTimes(true);
  for (int i = 0; i < 6; ++i) world.Frame(1.f / 60);
  FrameStats::EnableFrameTimes(false);
  const FrameStats::WholeFrames whole = FrameStats::Summary();
  EXPECT_EQ(whole.count, 6u);
  EXPECT_EQ(whole.maxCpuFrame, spun);
  EXPECT_GE(whole.maxCpuUs, 15000.0);
  EXPECT_GE(whole.maxUs, whole.maxCpuUs * 0.9);  // wall time holds the CPU time
  EXPECT_LT(whole.medianUs, whole.maxUs);
  FrameStats::Reset();
  EXPECT_EQ(FrameStats::Summary().maxCpuFrame, -1);
}

}  // namespace
}  // namespace bf::test
