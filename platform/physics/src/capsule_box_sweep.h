#pragma once

// A capsule swept against a box in closed form. The character's capsule meets level boxes (grounds, walls,
// steps) on nearly every move; Bullet answers that with its general convex cast, which walks towards the
// contact in GJK iterations. Here the contact time comes straight from the geometry.
#include <glm/vec3.hpp>
#include <optional>

namespace bf::physics::detail {

/// A capsule's core segment, in the box's local frame: its centre, unit axis and half length (the segment
/// runs from centre - axis * halfLength to centre + axis * halfLength), and the move, start to end.
struct SweptSegment {
  glm::dvec3 center{0.0};
  glm::dvec3 axis{0.0, 1.0, 0.0};
  double halfLength = 0.0;
  glm::dvec3 motion{0.0};
};

/// The first moment the segment comes within the contact distance of the box: the fraction of the move,
/// the unit normal from the box towards the segment, and the point of the box nearest the segment then.
struct SegmentBoxHit {
  double fraction = 0.0;
  glm::dvec3 normal{0.0, 1.0, 0.0};
  glm::dvec3 pointOnBox{0.0};
};

/// Sweeps the segment against the box of half extents `halfExtents` centred on the origin, axis-aligned
/// (callers bring the segment into the box's frame), until their distance falls to `contactDistance`.
/// A segment that starts within `contactDistance + startTolerance` hits at fraction 0 when its move
/// approaches the box and misses when it does not, so a capsule resting against a face can leave it.
/// The same answers as a convex cast that advances towards the contact and stops once within
/// `startTolerance`, without the iterations.
[[nodiscard]] std::optional<SegmentBoxHit> SweepSegmentAgainstBox(const SweptSegment& segment,
                                                                  glm::dvec3 halfExtents,
                                                                  double contactDistance,
                                                                  double startTolerance);

/// The distance between the segment (at the start of its move) and the box, with the nearest points.
struct SegmentBoxDistance {
  double distance = 0.0;
  glm::dvec3 onSegment{0.0};
  glm::dvec3 onBox{0.0};
};
[[nodiscard]] SegmentBoxDistance DistanceSegmentBox(const SweptSegment& segment, glm::dvec3 halfExtents);

}  // namespace bf::physics::detail
