#include "capsule_box_sweep.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <glm/geometric.hpp>

namespace bf::physics::detail {
namespace {

// How far outside a feature's range (a face's rectangle, an edge's length, the segment's length) a contact
// may land and still count: neighbouring features meet there, and the contact belongs to either.
double RangeSlack(double bound) {
  return 1e-9 * (1.0 + std::abs(bound));
}

bool Within(double value, double low, double high) {
  return value >= low - RangeSlack(low) && value <= high + RangeSlack(high);
}

// The moment a point at `offset` from a centre, moving by `velocity` per unit of time, first comes within
// `radius` of it; nothing when it starts within or never gets there. Starting within cannot be the first
// contact of the swept pair (that is the start-overlap case), so only entries count.
std::optional<double> EntryTime(glm::dvec3 offset, glm::dvec3 velocity, double radius) {
  const double a = glm::dot(velocity, velocity);
  const double b = glm::dot(offset, velocity);
  const double c = glm::dot(offset, offset) - radius * radius;
  if (a < 1e-24 || c <= 0.0 || b >= 0.0) return std::nullopt;
  const double disc = b * b - a * c;
  if (disc < 0.0) return std::nullopt;
  return (-b - std::sqrt(disc)) / a;
}

glm::dvec3 Corner(glm::dvec3 half, int signs) {
  return {(signs & 1) ? half.x : -half.x, (signs & 2) ? half.y : -half.y, (signs & 4) ? half.z : -half.z};
}

glm::dvec3 ClosestOnBox(glm::dvec3 point, glm::dvec3 half) {
  return glm::clamp(point, -half, half);
}

// The nearest points of segments p1-q1 and p2-q2 (Ericson, Real-Time Collision Detection, 5.1.9).
void ClosestSegmentSegment(glm::dvec3 p1, glm::dvec3 q1, glm::dvec3 p2, glm::dvec3 q2, glm::dvec3& c1,
                           glm::dvec3& c2) {
  const glm::dvec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  double s = 0.0, t = 0.0;
  if (a <= 1e-24 && e <= 1e-24) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= 1e-24) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = glm::dot(d1, r);
    if (e <= 1e-24) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = glm::dot(d1, d2);
      const double denom = a * e - b * b;
      s = denom > 1e-24 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0.0) {
        t = 0.0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Where the segment p + s * (q - p), s in [0, 1], first enters the box, if it does (slab clipping).
std::optional<glm::dvec3> SegmentInsideBox(glm::dvec3 p, glm::dvec3 q, glm::dvec3 half) {
  const glm::dvec3 d = q - p;
  double enter = 0.0, leave = 1.0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-24) {
      if (std::abs(p[i]) > half[i]) return std::nullopt;
      continue;
    }
    double t0 = (-half[i] - p[i]) / d[i], t1 = (half[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return p + d * enter;
}

// The best contact found so far over the features of the pair.
struct Earliest {
  double fraction = 2.0;
  glm::dvec3 normal{0.0};
  glm::dvec3 pointOnBox{0.0};

  void Offer(double t, glm::dvec3 n, glm::dvec3 onBox) {
    if (t < 0.0 || t > 1.0 || t >= fraction) return;
    fraction = t;
    normal = n;
    pointOnBox = onBox;
  }
};

// A point moving against an edge of the box grown by `radius` (a cylinder round the edge, capped by
// spheres at the corners): the edge runs along axis i from `corner` to corner + 2 * half[i].
void SweepPointEdge(glm::dvec3 p, glm::dvec3 motion, glm::dvec3 half, double radius, int i, glm::dvec3 corner,
                    Earliest& best) {
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  glm::dvec3 offset(0.0), velocity(0.0);
  offset[j] = p[j] - corner[j];
  offset[k] = p[k] - corner[k];
  velocity[j] = motion[j];
  velocity[k] = motion[k];
  if (const std::optional<double> t = EntryTime(offset, velocity, radius)) {
    const glm::dvec3 at = p + motion * *t;
    if (Within(at[i], -half[i], half[i])) {
      glm::dvec3 onBox = corner;
      onBox[i] = std::clamp(at[i], -half[i], half[i]);
      best.Offer(*t, (at - onBox) / radius, onBox);
    }
  }
  glm::dvec3 other = corner;
  other[i] = -corner[i];
  for (const glm::dvec3& end : {corner, other})
    if (const std::optional<double> t = EntryTime(p - end, motion, radius))
      best.Offer(*t, (p + motion * *t - end) / radius, end);
}

// A point (an end of the segment) against the box grown by `radius`: its faces pushed out by the radius,
// its edges rounded. The grown box's bounding box says where the point enters; only when that is beside
// an edge or a corner (outside the face's rectangle) do the rounded parts nearby need a look
// (Ericson, Real-Time Collision Detection, 5.5.7).
void SweepPoint(glm::dvec3 p, glm::dvec3 motion, glm::dvec3 half, double radius, Earliest& best) {
  double enter = 0.0, leave = 1.0;
  for (int i = 0; i < 3; ++i) {
    const double reach = half[i] + radius;
    if (std::abs(motion[i]) < 1e-24) {
      if (std::abs(p[i]) > reach) return;
      continue;
    }
    double t0 = (-reach - p[i]) / motion[i], t1 = (reach - p[i]) / motion[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return;
  }
  const glm::dvec3 at = p + motion * enter;
  int outside = 0;
  glm::dvec3 corner = half;
  for (int i = 0; i < 3; ++i) {
    if (at[i] < -half[i]) corner[i] = -half[i];
    if (at[i] < -half[i] || at[i] > half[i]) ++outside;
  }
  if (outside <= 1) {
    // Beside a face's rectangle: the flat face is where the grown box and its bounding box agree.
    if (enter <= 0.0) return;  // starts there, so within reach: the caller's start case
    glm::dvec3 normal(0.0);
    int axis = 0;
    for (int i = 1; i < 3; ++i)
      if (std::abs(at[i]) - half[i] > std::abs(at[axis]) - half[axis]) axis = i;
    normal[axis] = at[axis] < 0.0 ? -1.0 : 1.0;
    best.Offer(enter, normal, at - normal * radius);
    return;
  }
  if (outside == 2) {
    for (int i = 0; i < 3; ++i)
      if (at[i] >= -half[i] && at[i] <= half[i]) {
        corner[i] = -half[i];
        SweepPointEdge(p, motion, half, radius, i, corner, best);
      }
    return;
  }
  // Beside a corner: the three edges that meet there.
  for (int i = 0; i < 3; ++i) SweepPointEdge(p, motion, half, radius, i, corner, best);
}

// The segment's inside against the box's edges (the side of a capsule meeting an edge across it) and its
// corners (a corner meeting the capsule's side). With the ends above, these are every way the pair can
// first touch: a contact on a face's inside, or along a parallel edge, slides to one of them.
void SweepSegmentInside(glm::dvec3 start, glm::dvec3 axis, double length, glm::dvec3 motion, glm::dvec3 half,
                        double radius, Earliest& best) {
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    glm::dvec3 along(0.0);
    along[i] = 1.0;
    glm::dvec3 across = glm::cross(axis, along);
    const double acrossLength = glm::length(across);
    if (acrossLength < 1e-9) continue;  // parallel: ends and corners find these contacts
    across /= acrossLength;
    for (int signs = 0; signs < 4; ++signs) {
      glm::dvec3 edgeStart(0.0);
      edgeStart[i] = -half[i];
      edgeStart[j] = (signs & 1) ? half[j] : -half[j];
      edgeStart[k] = (signs & 2) ? half[k] : -half[k];
      const double gap = glm::dot(start - edgeStart, across);
      const double closing = glm::dot(motion, across);
      double t = 0.0, side = 1.0;
      if (gap > radius && closing < 0.0) {
        t = (radius - gap) / closing;
      } else if (gap < -radius && closing > 0.0) {
        t = (-radius - gap) / closing;
        side = -1.0;
      } else {
        continue;
      }
      if (t > 1.0 || t >= best.fraction) continue;
      // The lines' nearest points at that moment must lie on the segment and on the edge.
      const glm::dvec3 r = start + motion * t - edgeStart;
      const double b = glm::dot(axis, along), d = glm::dot(axis, r), e = glm::dot(along, r);
      const double s = (b * e - d) / (1.0 - b * b);
      const double w = e + s * b;
      if (!Within(s, 0.0, length) || !Within(w, 0.0, 2.0 * half[i])) continue;
      best.Offer(t, across * side, edgeStart + along * std::clamp(w, 0.0, 2.0 * half[i]));
    }
  }
  for (int signs = 0; signs < 8; ++signs) {
    const glm::dvec3 corner = Corner(half, signs);
    const glm::dvec3 offset = corner - start;
    const glm::dvec3 offsetAcross = offset - axis * glm::dot(offset, axis);
    const glm::dvec3 motionAcross = motion - axis * glm::dot(motion, axis);
    const std::optional<double> t = EntryTime(offsetAcross, -motionAcross, radius);
    if (!t) continue;
    const glm::dvec3 relative = offset - motion * *t;
    const double s = glm::dot(relative, axis);
    if (!Within(s, 0.0, length)) continue;
    const glm::dvec3 across = relative - axis * s;
    best.Offer(*t, -across / radius, corner);
  }
}

// The direction that separates a segment lying inside the box by the least (what a penetration solver
// finds): of the axes that can separate the two, the box's face normals and the segment's axis crossed with
// the box's edges, the one with the shallowest overlap.
glm::dvec3 ShallowestExit(glm::dvec3 a, glm::dvec3 b, glm::dvec3 half, glm::dvec3& onBox) {
  std::array<glm::dvec3, 6> axes{glm::dvec3(1, 0, 0), glm::dvec3(0, 1, 0), glm::dvec3(0, 0, 1)};
  for (int i = 0; i < 3; ++i) axes[3 + i] = glm::cross(b - a, axes[i]);
  double shallowest = INFINITY;
  glm::dvec3 normal(0.0, 1.0, 0.0);
  for (glm::dvec3 axis : axes) {
    const double length = glm::length(axis);
    if (length < 1e-9) continue;
    axis /= length;
    const double reach = glm::dot(glm::abs(axis), half);
    const double low = std::min(glm::dot(a, axis), glm::dot(b, axis));
    const double high = std::max(glm::dot(a, axis), glm::dot(b, axis));
    // How far the segment must move along +axis or -axis to clear the box.
    if (reach - low < shallowest) {
      shallowest = reach - low;
      normal = axis;
    }
    if (high + reach < shallowest) {
      shallowest = high + reach;
      normal = -axis;
    }
  }
  onBox = ClosestOnBox((a + b) * 0.5 + normal * shallowest, half);
  return normal;
}

// The axis the segment lies along when it is parallel to one of the box's, or -1. Level boxes are mostly
// upright and the capsule always is, so this is the common case.
int AlignedAxis(glm::dvec3 axis) {
  constexpr double kOff = 1e-9;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    if (std::abs(axis[j]) < kOff && std::abs(axis[k]) < kOff) return i;
  }
  return -1;
}

// A segment along a box axis is, to the box, its centre point against the box lengthened by the
// segment's half length along that axis; a point of that longer box maps back onto the box by clamping.
glm::dvec3 Lengthened(glm::dvec3 half, int axis, double halfLength) {
  half[axis] += halfLength;
  return half;
}

glm::dvec3 BackOntoBox(glm::dvec3 point, glm::dvec3 half, int axis) {
  point[axis] = std::clamp(point[axis], -half[axis], half[axis]);
  return point;
}

}  // namespace

SegmentBoxDistance DistanceSegmentBox(const SweptSegment& segment, glm::dvec3 half) {
  if (const int axis = AlignedAxis(segment.axis); axis >= 0) {
    const glm::dvec3 grown = Lengthened(half, axis, segment.halfLength);
    const glm::dvec3 onGrown = ClosestOnBox(segment.center, grown);
    const glm::dvec3 onBox = BackOntoBox(onGrown, half, axis);
    // The segment's point opposite onBox: the centre moved along the axis by what the clamp took off.
    glm::dvec3 onSegment = segment.center;
    onSegment[axis] += onBox[axis] - onGrown[axis];
    return {glm::length(segment.center - onGrown), onSegment, onBox};
  }
  const glm::dvec3 a = segment.center - segment.axis * segment.halfLength;
  const glm::dvec3 b = segment.center + segment.axis * segment.halfLength;
  if (const std::optional<glm::dvec3> inside = SegmentInsideBox(a, b, half)) return {0.0, *inside, *inside};
  SegmentBoxDistance nearest{INFINITY, a, a};
  const auto offer = [&nearest](glm::dvec3 onSegment, glm::dvec3 onBox) {
    const double distance = glm::length(onSegment - onBox);
    if (distance < nearest.distance) nearest = {distance, onSegment, onBox};
  };
  offer(a, ClosestOnBox(a, half));
  offer(b, ClosestOnBox(b, half));
  for (int i = 0; i < 3; ++i) {
    for (int signs = 0; signs < 8; ++signs) {
      const glm::dvec3 corner = Corner(half, signs);
      if (corner[i] > 0.0) continue;  // each edge once, from its low end
      glm::dvec3 other = corner;
      other[i] = half[i];
      glm::dvec3 onSegment, onEdge;
      ClosestSegmentSegment(a, b, corner, other, onSegment, onEdge);
      offer(onSegment, onEdge);
    }
  }
  return nearest;
}

std::optional<SegmentBoxHit> SweepSegmentAgainstBox(const SweptSegment& segment, glm::dvec3 half,
                                                    double contactDistance, double startTolerance) {
  const SegmentBoxDistance start = DistanceSegmentBox(segment, half);
  if (start.distance <= contactDistance + startTolerance) {
    glm::dvec3 onBox = start.onBox;
    glm::dvec3 normal;
    if (start.distance > 1e-9) {
      normal = (start.onSegment - start.onBox) / start.distance;
    } else {
      normal = ShallowestExit(segment.center - segment.axis * segment.halfLength,
                              segment.center + segment.axis * segment.halfLength, half, onBox);
    }
    // Touching already: a move into the box stops at once, any other leaves it (or slides along it).
    if (-glm::dot(segment.motion, normal) <= FLT_EPSILON) return std::nullopt;
    return SegmentBoxHit{0.0, normal, onBox};
  }
  Earliest best;
  if (const int axis = AlignedAxis(segment.axis); axis >= 0) {
    SweepPoint(segment.center, segment.motion, Lengthened(half, axis, segment.halfLength), contactDistance,
               best);
    best.pointOnBox = BackOntoBox(best.pointOnBox, half, axis);
  } else {
    const glm::dvec3 low = segment.center - segment.axis * segment.halfLength;
    SweepPoint(low, segment.motion, half, contactDistance, best);
    if (segment.halfLength > 1e-12) {
      SweepPoint(segment.center + segment.axis * segment.halfLength, segment.motion, half, contactDistance,
                 best);
      SweepSegmentInside(low, segment.axis, 2.0 * segment.halfLength, segment.motion, half, contactDistance,
                         best);
    }
  }
  if (best.fraction > 1.0) return std::nullopt;
  return SegmentBoxHit{best.fraction, best.normal, best.pointOnBox};
}

}  // namespace bf::physics::detail
