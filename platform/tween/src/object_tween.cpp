/*
 * Turns the progress of a tween's clock into a write on a Transform. The first Apply records where
 * the object stands, and each Apply computes its value afresh from that record instead of adding
 * to the current one, so uneven frame times cause no drift. Which of the recorded fields matter
 * depends on the kind of tween.
 */
#include "bf/tween/object_tween.h"

#include "bf/core/transform.h"

#include <cmath>
#include <numbers>

namespace bf::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Three wobbles that die away and end exactly at rest.
float PunchCurve(float t) {
  if (t <= 0.f || t >= 1.f) return 0.f;
  // The sine makes three full periods; at t = 0.25 it is -1, giving -0.75 * e^-0.75, about -0.35.
  return std::sin(t * 6.f * kPi) * (1.f - t) * std::exp(-3.f * t);
}

float PulseCurve(float eased, bool finished) {
  // The float sine of pi is not exactly 0, so a finished run returns 0 outright and the scale
  // lands on rest.
  return finished ? 0.f : std::sin(eased * kPi);
}

glm::vec3 Resolve(const glm::vec3& target, const glm::bvec3& given, const glm::vec3& current) {
  return {given.x ? target.x : current.x, given.y ? target.y : current.y, given.z ? target.z : current.z};
}

}  // namespace

// TweenSystem::Add replaces by this value: ScaleTo, Punch and Pulse exclude one another, but a
// move and a turn can run together.
TweenProperty ObjectTween::property() const {
  switch (kind) {
    case TweenKind::Move:
      return TweenProperty::Position;
    case TweenKind::RotateBy:
      return TweenProperty::Rotation;
    default:
      return TweenProperty::Scale;
  }
}

void ObjectTween::Apply(Transform& transform) {
  // Step first calls this after the delay, so the start values are those of that moment. MoveFrom
  // arrives with captured already set and keeps its own ends.
  if (!captured) {
    captured = true;
    switch (kind) {
      case TweenKind::Move:
        from = local ? transform.localPosition() : transform.position();
        to = Resolve(target, given, from);
        break;
      case TweenKind::RotateBy:
        startRotation = transform.localRotation();
        break;
      case TweenKind::ScaleTo:
        from = transform.localScale();
        to = Resolve(target, given, from);
        break;
      case TweenKind::Punch:
      case TweenKind::Pulse:
        rest = transform.localScale();
        break;
    }
  }
  const float t = clock.progress();
  const float eased = Evaluate(ease, t);
  switch (kind) {
    case TweenKind::Move: {
      const glm::vec3 p = glm::mix(from, to, eased);
      if (local)
        transform.SetLocalPosition(p);
      else
        transform.SetPosition(p);
      break;
    }
    case TweenKind::RotateBy:
      // Scaling the angles, not blending two quaternions, lets a turn of 360 degrees or more run
      // its whole way.
      transform.SetLocalRotation(startRotation * EulerToQuat(amount * eased));
      break;
    case TweenKind::ScaleTo:
      transform.SetLocalScale(glm::mix(from, to, eased));
      break;
    case TweenKind::Punch:
      transform.SetLocalScale(rest + amount * PunchCurve(t));
      break;
    case TweenKind::Pulse:
      transform.SetLocalScale(rest + amount * PulseCurve(eased, clock.finished()));
      break;
  }
}

}  // namespace bf::tween
