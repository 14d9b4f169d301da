/*
 * Gathers the geometry a navigation mesh is baked from, walking the world's objects in order and
 * appending each accepted collider to one shared vertex and index list. GatherStaticColliders
 * filters by object state and layer, IsStaticSolid filters single colliders, and AddBox or AddMesh
 * writes the triangles in world space. Both writers offset their indices by the vertex count found
 * on entry, so shapes can be appended in any order without disturbing earlier ones.
 */
#include "bake_geometry.h"

#include <array>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/physics/layer_matrix.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/capsule_collider.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/mesh_collider.h"
#include "bf/physics/scene/rigidbody.h"
#include "bf/physics/scene/sphere_collider.h"

namespace bf::navigation::detail {
namespace {

glm::vec3 ToWorld(const glm::mat4& m, glm::vec3 local) {
  return glm::vec3(m * glm::vec4(local, 1.0f));
}

// A box of `size` around `center` in the object's local frame, faces wound so that cross(b - a, c - a)
// points out of the box (what the bake's slope test reads as "up" for the top face).
void AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size, BakeGeometry& out) {
  // The bits of the corner number pick the side on x, y and z. Corner 5 (binary 101) of a box
  // sized (2, 4, 6) lies at (1, -2, 3) from the center.
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    corners[static_cast<size_t>(i)] = ToWorld(toWorld, center + sign * size);
  }
  const glm::vec3 middle = ToWorld(toWorld, center);
  // Each face as four corner numbers going round it.
  constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  // Must be read before the insert below, since it is the index the first new corner will get.
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), corners.begin(), corners.end());
  for (const auto& face : kFaces) {
    std::uint32_t a = base + static_cast<std::uint32_t>(face[0]),
                  b = base + static_cast<std::uint32_t>(face[1]),
                  c = base + static_cast<std::uint32_t>(face[2]),
                  d = base + static_cast<std::uint32_t>(face[3]);
    const glm::vec3 faceMiddle = (out.vertices[a] + out.vertices[c]) * 0.5f;
    const glm::vec3 normal = glm::cross(out.vertices[b] - out.vertices[a], out.vertices[c] - out.vertices[a]);
    // Swapping b and d reverses the winding but keeps the diagonal a-c, so the two triangles still
    // cover the face. The top face 2, 3, 7, 6 of an unrotated box first gives a normal along -y;
    // as 2, 6, 7, 3 it gives +y. Testing in world space also covers mirroring transforms.
    if (glm::dot(normal, faceMiddle - middle) < 0.0f) std::swap(b, d);
    out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
  }
}

// Keeps the mesh's own winding. With 8 vertices already gathered, mesh index 2 becomes 10.
void AddMesh(const glm::mat4& toWorld, const physics::TriangleMeshShape& mesh, BakeGeometry& out) {
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (const glm::vec3& v : mesh.vertices) out.vertices.push_back(ToWorld(toWorld, v));
  for (std::uint32_t index : mesh.indices) out.indices.push_back(base + index);
}

// Triggers do not block, and a character controller is itself a walker, so neither may shape the
// surface. A disabled Rigidbody counts as none, so its colliders are still baked.
bool IsStaticSolid(const physics::Collider& collider) {
  if (!collider.enabled() || collider.isTrigger) return false;
  if (dynamic_cast<const physics::CharacterController*>(&collider) != nullptr) return false;
  const auto* rigidbody = collider.gameObject().GetComponent<physics::Rigidbody>();
  return rigidbody == nullptr || !rigidbody->enabled();
}

}  // namespace

BakeGeometry GatherStaticColliders(const World& world, std::uint32_t layerMask) {
  BakeGeometry out;
  for (const GameObject* object : world.objectsInOrder()) {
    if (object->pendingRemoval() || !object->activeInHierarchy()) continue;
    // The validity test comes first so that LayerBit is only asked about valid layers.
    if (!physics::LayerMatrix::IsValidLayer(object->layer()) ||
        (layerMask & physics::LayerBit(object->layer())) == 0)
      continue;
    const glm::mat4 toWorld = object->transform().localToWorldMatrix();
    for (const physics::Collider* collider : object->GetComponents<physics::Collider>()) {
      if (!IsStaticSolid(*collider)) continue;
      if (const auto* box = dynamic_cast<const physics::BoxCollider*>(collider)) {
        AddBox(toWorld, box->center, box->size, out);
      } else if (const auto* sphere = dynamic_cast<const physics::SphereCollider*>(collider)) {
        AddBox(toWorld, sphere->center, glm::vec3(2.0f * sphere->radius), out);
      } else if (const auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(collider)) {
        // The capsule's height is taken as its full extent along local y: radius 0.5 and height 2
        // give a 1 x 2 x 1 box.
        AddBox(toWorld, capsule->center, {2.0f * capsule->radius, capsule->height, 2.0f * capsule->radius},
               out);
      } else if (const auto* mesh = dynamic_cast<const physics::MeshCollider*>(collider)) {
        const auto triangles = mesh->LocalMesh();
        if (!triangles) continue;
        AddMesh(toWorld, *triangles, out);
      } else {
        continue;
      }
      // Reached only by colliders that went through a writer; unknown types and mesh colliders
      // without triangles are not counted.
      ++out.colliderCount;
    }
  }
  return out;
}

}  // namespace bf::navigation::detail
