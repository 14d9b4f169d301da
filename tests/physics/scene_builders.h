#pragma once

// Small level pieces for the physics tests.
#include <bf/physics/physics_world.h>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace bf::physics::testing {

/// A flat square of triangles at height y, like a level's floor.
inline BodyId AddFloor(PhysicsWorld& world, float y = 0.0f, float halfSize = 50.0f, int layer = 0) {
  StaticColliderDesc floor;
  floor.shape = TriangleMeshShape{{{-halfSize, y, -halfSize},
                                   {halfSize, y, -halfSize},
                                   {halfSize, y, halfSize},
                                   {-halfSize, y, halfSize}},
                                  {0, 2, 1, 0, 3, 2}};
  floor.layer = layer;
  return world.AddStaticCollider(floor);
}

/// An axis-aligned static box from `min` to `max`.
inline BodyId AddBlock(PhysicsWorld& world, glm::vec3 min, glm::vec3 max, int layer = 0) {
  StaticColliderDesc block;
  block.shape = BoxShape{(max - min) * 0.5f};
  block.pose.position = (max + min) * 0.5f;
  block.layer = layer;
  return world.AddStaticCollider(block);
}

/// A ramp rising towards +X from x = startX at `degrees` above horizontal, 10 m wide in Z, as triangles.
inline BodyId AddRamp(PhysicsWorld& world, float startX, float degrees, float length = 6.0f) {
  const float rise = length * std::tan(glm::radians(degrees));
  StaticColliderDesc ramp;
  ramp.shape = TriangleMeshShape{{{startX, 0.0f, -5.0f},
                                  {startX + length, rise, -5.0f},
                                  {startX + length, rise, 5.0f},
                                  {startX, 0.0f, 5.0f}},
                                 {0, 2, 1, 0, 3, 2}};
  return world.AddStaticCollider(ramp);
}

/// A box body of the given half size at `position`.
inline RigidBodyDesc BoxBody(glm::vec3 position, float half = 0.5f, float mass = 1.0f, int layer = 0) {
  RigidBodyDesc body;
  body.shape = BoxShape{glm::vec3(half)};
  body.pose.position = position;
  body.mass = mass;
  body.layer = layer;
  return body;
}

}  // namespace bf::physics::testing
