#pragma once

#include <utility>
#include <vector>

#include "bf/physics/body_id.h"
#include "bf/physics/trigger_event.h"

namespace bf::physics::detail {

/// A (trigger, other body) pair that overlaps.
using OverlapPair = std::pair<BodyId, BodyId>;

/// Remembers which pairs overlap and turns changes into events. Pure bookkeeping, no physics.
class TriggerTracker {
 public:
  /// Replaces the overlap set with `now` (any order, duplicates allowed) and appends the exits, then the
  /// enters, each sorted by (trigger, other).
  void Update(std::vector<OverlapPair> now, std::vector<TriggerEvent>& events);
  /// Drops every pair involving `body` (as trigger or as other) and appends an exit for each, sorted.
  void Forget(BodyId body, std::vector<TriggerEvent>& events);
  [[nodiscard]] const std::vector<OverlapPair>& Current() const { return current_; }

 private:
  std::vector<OverlapPair> current_;  // sorted, unique
};

}  // namespace bf::physics::detail
