#pragma once

#include "bf/physics/body_id.h"

namespace bf::physics {

enum class TriggerEventKind { kEnter, kExit };

/// One change of overlap between a trigger volume and another body. After a removal the ids are stale but
/// still identify which body left.
struct TriggerEvent {
  BodyId trigger;
  BodyId other;
  TriggerEventKind kind = TriggerEventKind::kEnter;

  friend bool operator==(const TriggerEvent&, const TriggerEvent&) = default;
};

}  // namespace bf::physics
