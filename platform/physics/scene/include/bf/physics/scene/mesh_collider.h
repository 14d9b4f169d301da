#pragma once
// Level geometry as triangles: an OBJ mesh file (assets/meshes/..., vertices as authored in the engine's
// left-handed space, faces clockwise seen from the front) or, for grounds, a flat plane. A mesh file is
// static only: on a Rigidbody or marked as a trigger it is refused with an error line (a plane, simulated as
// a slab, is not).
#include <memory>
#include <string>

#include "bf/base/expected.h"
#include "bf/core/fields.h"
#include "bf/physics/scene/collider.h"

namespace bf::physics {

class MeshCollider : public Collider {
 public:
  // Path relative to the assets folder, e.g. "meshes/rocks.obj". Ignored when `plane` is set.
  AssetPath mesh;
  // Size in metres (X, Z) of a flat plane through the object's origin facing +Y; (0, 0) means "use mesh".
  // The simulation makes it a slab kPlaneThickness deep below that surface: a zero-thickness mesh lets
  // thin, fast bodies (a thrown spear) slip through and rocks boxes that land flat on it.
  glm::vec2 plane{0.0f};
  static constexpr float kPlaneThickness = 1.0f;

  // The triangles in the object's local frame (unscaled), loaded once per file and shared; nullptr with an
  // error line naming the file and line when the file cannot be read. Valid while the program runs.
  [[nodiscard]] std::shared_ptr<const TriangleMeshShape> LocalMesh() const;

  [[nodiscard]] Shape BuildShape(glm::vec3 scale) const override;
  [[nodiscard]] ShapeKey Key() const override;
  [[nodiscard]] glm::vec3 LocalCenter() const override;
  [[nodiscard]] const char* KindName() const override { return "MeshCollider"; }
  void Fields(FieldVisitor& v) override;

 private:
  Expected<std::shared_ptr<const TriangleMeshShape>> LoadLocalMesh() const;
};

}  // namespace bf::physics
