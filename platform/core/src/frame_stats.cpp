/*
 * Gathers time per named phase and frame, then reports the median and 90th percentile. Add sums
 * into a phase's running total, EndFrame turns the totals into one sample each, and Report reads
 * only those finished samples.
 */
#include "bf/core/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace bf {
namespace {

struct Phase {
  // Only a view is kept, so the text must outlive the stats; a string literal does.
  std::string_view name;
  double current = 0.0;
  // Has one entry per finished frame, the same length as State::frames.
  std::vector<double> samples;
};

struct State {
  std::vector<Phase> phases;  // in order of first appearance
  std::vector<double> frames;
  std::map<std::type_index, std::string_view> classPhases;
};

State& Stats() {
  static State state;
  return state;
}

// Takes the nearest rank without interpolating, and sorts its own copy so the samples keep frame
// order. For ten values, q 0.9 gives rank 8 (8.1 rounded), the ninth smallest.
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<size_t>(std::lround(q * static_cast<double>(values.size() - 1)));
  return values[std::min(rank, values.size() - 1)];
}

}  // namespace

// Only stores the flag; Add and EndFrame record whether or not it is set.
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

// A phase with no time this frame still gets a 0 sample, which keeps the lists aligned.
void FrameStats::EndFrame() {
  State& s = Stats();
  double total = 0.0;
  for (Phase& p : s.phases) {
    p.samples.push_back(p.current);
    total += p.current;
    p.current = 0.0;
  }
  s.frames.push_back(total);
}

std::string FrameStats::Report() {
  const State& s = Stats();
  if (s.frames.empty()) return {};
  std::string out = fmt::format("frame phases over {} frames, median and p90 per frame:\n", s.frames.size());
  for (const Phase& p : s.phases)
    out += fmt::format("  {:<10} {:>9.1f} us {:>9.1f} us\n", p.name, Quantile(p.samples, 0.5),
                       Quantile(p.samples, 0.9));
  out += fmt::format("  {:<10} {:>9.1f} us {:>9.1f} us\n", "frame", Quantile(s.frames, 0.5),
                     Quantile(s.frames, 0.9));
  return out;
}

// Class assignments survive, but time already added to the open frame is dropped.
void FrameStats::Reset() {
  State& s = Stats();
  s.phases.clear();
  s.frames.clear();
}

}  // namespace bf
