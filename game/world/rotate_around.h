#pragma once
// Turns its object about the world's vertical axis through the world origin at 20 degrees a
// second: a prop at the origin spins in place, one elsewhere circles the origin (birds over the
// middle of a level, a carousel of lanterns).
#include "bf/core/component.h"

namespace bf::game {

class RotateAround : public Component {
 public:
  static constexpr float kDegreesPerSecond = 20.f;

  void OnUpdate() override;
};

}  // namespace bf::game
