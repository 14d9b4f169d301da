#pragma once
// One running tween of a scene object's transform, as the tween requests of tween.h create them
// and the TweenSystem runs them. A value type: the system owns them by value.
#include "bf/tween/ease.h"
#include "bf/tween/tween_clock.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace bf {
class Transform;
}

namespace bf::tween {

// What a tween drives; a new request for the same object and property replaces the running one.
enum class TweenProperty { Position, Rotation, Scale };

enum class TweenKind {
  Move,      // position from `from` to `to`
  RotateBy,  // local rotation turned by `amount` Euler degrees about the object's own axes
  ScaleTo,   // local scale from `from` to `to`
  Punch,     // local scale `rest` + `amount` × a decaying wobble that ends at rest
  Pulse,     // local scale `rest` + `amount` × one smooth swell and return
};

struct ObjectTween {
  uint64_t object = 0;
  TweenKind kind = TweenKind::Move;
  Ease ease = Ease::linear;
  TweenClock clock;
  bool local = false;     // Move: local position rather than world position
  bool unscaled = false;  // runs on unscaled time (goes on while the game is paused)

  // Per axis: the target when `given`, else the axis keeps its value at the start of the run.
  glm::vec3 target{0.f};
  glm::bvec3 given{false};
  glm::vec3 amount{0.f};  // RotateBy (degrees), Punch and Pulse (scale units)

  // Filled when the run starts (after the delay), unless `captured` is already set.
  bool captured = false;
  glm::vec3 from{0.f}, to{0.f}, rest{1.f};
  glm::quat startRotation{1.f, 0.f, 0.f, 0.f};

  TweenProperty property() const;
  // Reads the start values from `transform` (once), then writes the value at the clock's progress.
  void Apply(Transform& transform);
};

}  // namespace bf::tween
