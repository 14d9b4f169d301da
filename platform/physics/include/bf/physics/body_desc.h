#pragma once

#include <cstdint>

#include "bf/physics/pose.h"
#include "bf/physics/shapes.h"

namespace bf::physics {

/// Common properties of every body. `layer` is 0..31; `userValue` is the caller's own handle (for example the
/// scene object that owns the body) and is handed back untouched.
struct BodyCommon {
  Shape shape = BoxShape{};
  Pose pose{};
  int layer = 0;
  std::uint64_t userValue = 0;
};

/// A collider that never moves by itself (level geometry). Any shape, triangle meshes included.
struct StaticColliderDesc : BodyCommon {
  float friction = 0.5f;
  float restitution = 0.0f;
};

/// A simulated body. A kinematic body is moved only by SetPose and pushes dynamic bodies; its mass is
/// ignored. Mass in kilograms (> 0 unless kinematic); damping is the fraction of velocity lost per second
/// (0..1).
struct RigidBodyDesc : BodyCommon {
  float mass = 1.0f;
  bool kinematic = false;
  float friction = 0.5f;
  float restitution = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
};

/// A volume that reports enter and exit events and never pushes anything. Convex shapes only.
struct TriggerDesc : BodyCommon {};

}  // namespace bf::physics
