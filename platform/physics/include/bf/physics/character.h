#pragma once

namespace bf::physics {

/// The capsule of a swept character: radius and full height (caps included) in metres, the tallest ledge it
/// climbs without jumping (metres), the steepest slope it walks up (degrees from horizontal), and the gap it
/// keeps from surfaces so that sweeps never start inside geometry (metres).
struct CharacterDesc {
  float radius = 0.4f;
  float height = 1.8f;
  float stepOffset = 0.3f;
  float slopeLimitDegrees = 45.0f;
  float skinWidth = 0.02f;
};

/// Which parts of the capsule touched something during one move: the lower cap, the cylindrical side, the
/// upper cap.
struct CollisionFlags {
  bool below = false;
  bool sides = false;
  bool above = false;

  [[nodiscard]] bool Any() const { return below || sides || above; }
};

}  // namespace bf::physics
