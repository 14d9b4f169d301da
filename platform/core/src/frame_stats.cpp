/*
 * Gathers frame timings in one function-local State that all the methods share, and reduces them
 * to quantiles on request. Add sums microseconds into a phase's running value, and EndFrame turns
 * these values into one sample per phase plus their total. Whole frames are a separate track:
 * BeginWholeFrame notes the wall and CPU clocks, EndWholeFrame stores the differences, and the two
 * must be called in that order on one thread. Nothing is locked, so the calls must not overlap
 * between threads.
 */
#include "bf/core/frame_stats.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <vector>

namespace bf {
namespace {

struct Phase {
  // A view, not a copy: the text passed to Add must outlive the statistics, as a string literal
  // does.
  std::string_view name;
  double current = 0.0;
  // Holds one value per ended frame, so its length equals that of State::frames.
  std::vector<double> samples;
};

struct State {
  std::vector<Phase> phases;  // in order of first appearance
  // Sums of the phase times, so time spent outside a phase is not in them.
  std::vector<double> frames;
  std::map<std::type_index, std::string_view> classPhases;
  // Whole frames.
  std::chrono::steady_clock::time_point wallStart;
  double cpuStartUs = 0.0;
  std::vector<float> wallUs;
  double maxCpuUs = 0.0;
  // -1 means that no whole frame has been recorded yet.
  std::int64_t maxCpuFrame = -1;
};

State& Stats() {
  static State state;
  return state;
}

// Nearest rank without interpolation: for ten values and q = 0.9, 0.9 * 9 = 8.1 rounds to index 8,
// the ninth smallest. The values come by copy because sorting must not disturb the order of the
// samples.
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<size_t>(std::lround(q * static_cast<double>(values.size() - 1)));
  return values[std::min(rank, values.size() - 1)];
}

// CPU time of the calling thread; the process's where the system has no thread clock.
double CpuMicroseconds() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
  return static_cast<double>(std::clock()) * 1e6 / CLOCKS_PER_SEC;
}

}  // namespace

void FrameStats::Enable(bool on) {
  enabled_ = on;
}

void FrameStats::Add(std::string_view phase, double microseconds) {
  State& s = Stats();
  for (Phase& p : s.phases)
    if (p.name == phase) {
      p.current += microseconds;
      return;
    }
  // A phase first seen now had no time in the frames before.
  s.phases.push_back({phase, microseconds, std::vector<double>(s.frames.size(), 0.0)});
}

void FrameStats::SetPhaseOfClass(std::type_index type, std::string_view phase) {
  Stats().classPhases[type] = phase;
}

std::string_view FrameStats::PhaseOfClass(std::type_index type) {
  const State& s = Stats();
  const auto it = s.classPhases.find(type);
  return it == s.classPhases.end() ? std::string_view("game code") : it->second;
}

void FrameStats::EndFrame() {
  State& s = Stats();
  double total = 0.0;
  for (Phase& p : s.phases) {
    // A phase that did not run this frame gets a 0.0 sample, which keeps the lists equally long
    // and pulls its median down.
    p.samples.push_back(p.current);
    total += p.current;
    p.current = 0.0;
  }
  s.frames.push_back(total);
}

std::string FrameStats::Report() {
  const State& s = Stats();
  // Without an ended phase frame the text is empty, even if whole frames were timed.
  if (s.frames.empty()) return {};
  std::string out = fmt::format("frame phases over {} frames, median and p90 per frame:\n", s.frames.size());
  for (const Phase& p : s.phases)
    out += fmt::format("  {:<10} {:>9.1f} us {:>9.1f} us\n", p.name, Quantile(p.samples, 0.5),
                       Quantile(p.samples, 0.9));
  out += fmt::format("  {:<10} {:>9.1f} us {:>9.1f} us\n", "frame", Quantile(s.frames, 0.5),
                     Quantile(s.frames, 0.9));
  if (!s.wallUs.empty()) {
    const WholeFrames whole = Summary();
    out += fmt::format(
        "whole frames: median {:.1f} us, p99 {:.1f} us, max {:.1f} us; most CPU time {:.1f} us (frame {})\n",
        whole.medianUs, whole.p99Us, whole.maxUs, whole.maxCpuUs, whole.maxCpuFrame);
  }
  return out;
}

// Class-to-phase assignments and both enabled flags survive a reset.
void FrameStats::Reset() {
  State& s = Stats();
  s.phases.clear();
  s.frames.clear();
  s.wallUs.clear();
  s.maxCpuUs = 0.0;
  s.maxCpuFrame = -1;
}

void FrameStats::EnableFrameTimes(bool on) {
  frameTimesEnabled_ = on;
}

void FrameStats::BeginWholeFrame() {
  State& s = Stats();
  s.wallStart = std::chrono::steady_clock::now();
  s.cpuStartUs = CpuMicroseconds();
}

void FrameStats::EndWholeFrame(std::int64_t frame) {
  State& s = Stats();
  const double cpu = CpuMicroseconds() - s.cpuStartUs;
  s.wallUs.push_back(static_cast<float>(
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - s.wallStart).count()));
  // The first frame is taken whatever its time; on a tie the earlier frame stays.
  if (s.maxCpuFrame < 0 || cpu > s.maxCpuUs) {
    s.maxCpuUs = cpu;
    s.maxCpuFrame = frame;
  }
}

FrameStats::WholeFrames FrameStats::Summary() {
  const State& s = Stats();
  WholeFrames whole;
  whole.count = s.wallUs.size();
  if (s.wallUs.empty()) return whole;
  const std::vector<double> wall(s.wallUs.begin(), s.wallUs.end());
  whole.medianUs = Quantile(wall, 0.5);
  whole.p99Us = Quantile(wall, 0.99);
  whole.maxUs = *std::max_element(wall.begin(), wall.end());
  whole.maxCpuUs = s.maxCpuUs;
  whole.maxCpuFrame = s.maxCpuFrame;
  return whole;
}

}  // namespace bf
