/*
 * Finds the timeline points a sweep passes by testing each point, shifted by whole loops, against
 * the sweep's interval.
 */
#include "event_crossing.h"

#include <cmath>

namespace bf::anim {
namespace {

// The starting end is open unless includeStart is set and the far end is closed, so back-to-back
// sweeps meet a shared boundary once.
bool Inside(const Sweep& sweep, double x) {
  if (sweep.to > sweep.from) {
    return (sweep.includeStart ? x >= sweep.from : x > sweep.from) && x <= sweep.to;
  }
  return (sweep.includeStart ? x <= sweep.from : x < sweep.from) && x >= sweep.to;
}

}  // namespace

void ForEachCrossing(const Sweep& sweep, std::span<const double> points, bool loop,
                     const std::function<void(std::size_t)>& visit) {
  if (sweep.to == sweep.from || points.empty()) return;
  const bool forward = sweep.to > sweep.from;
  // Whole loops the sweep can touch, with one spare on each side for points at 0 and 1.
  const double low = loop ? std::floor(std::min(sweep.from, sweep.to)) - 1.0 : 0.0;
  const double high = loop ? std::floor(std::max(sweep.from, sweep.to)) + 1.0 : 0.0;
  const std::size_t count = points.size();
  for (double step = 0.0; step <= high - low; step += 1.0) {
    // Backward sweeps walk loops and points from high to low to keep the order met: from 1.2 to
    // 0.8, point 0.1 (at 1.1) comes before 0.9.
    const double k = forward ? low + step : high - step;
    for (std::size_t n = 0; n < count; ++n) {
      const std::size_t i = forward ? n : count - 1 - n;
      if (Inside(sweep, k + points[i])) visit(i);
    }
  }
}

bool Crosses(const Sweep& sweep, double point, bool loop) {
  bool met = false;
  ForEachCrossing(sweep, std::span<const double>(&point, 1), loop, [&](std::size_t) { met = true; });
  return met;
}

}  // namespace bf::anim
