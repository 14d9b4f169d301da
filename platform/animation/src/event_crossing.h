#pragma once
// Which points of a clip's normalised timeline one advance of a state swept over. Shared by event firing and
// exit times so that both agree on what "crossed this update" means.
#include <cstddef>
#include <functional>
#include <span>

namespace bf::anim {

// The normalised-time interval one advance covered. The interval is open at `from` (that point was covered by
// the previous advance), except for a state's first advance, which also covers its starting point.
struct Sweep {
  double from = 0.0;
  double to = 0.0;
  bool includeStart = true;
};

// Calls `visit(i)` for every crossing of points[i] (sorted normalised positions in [0, 1]) in the order the
// sweep meets them. A looping timeline repeats each point at p + k for every whole k, so a sweep over several
// loops meets each point once per loop; otherwise only p itself counts. A sweep of zero length meets nothing.
void ForEachCrossing(const Sweep& sweep, std::span<const double> points, bool loop,
                     const std::function<void(std::size_t)>& visit);

// Whether the sweep met `point` (same rules as ForEachCrossing).
bool Crosses(const Sweep& sweep, double point, bool loop);

}  // namespace bf::anim
