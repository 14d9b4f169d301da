#pragma once
// Level geometry as triangles: an OBJ mesh file (assets/meshes/..., vertices as authored in the engine's
// left-handed space, faces clockwise seen from the front) or, for grounds, a flat plane. Static only: a
// mesh collider on a Rigidbody or marked as a trigger is refused with an error line.
#include <memory>
#include <string>

#include "bf/core/fields.h"
#include "bf/physics/scene/collider.h"

namespace bf::physics {

class MeshCollider : public Collider {
 public:
  // Path relative to the assets folder, e.g. "meshes/rocks.obj". Ignored when `plane` is set.
  AssetPath mesh;
  // Size in metres (X, Z) of a flat plane through the object's origin facing +Y; (0, 0) means "use mesh".
  glm::vec2 plane{0.0f};

  // The triangles in the object's local frame (unscaled), loaded once per file and shared; nullptr with an
  // error line naming the file and line when the file cannot be read. Valid while the program runs.
  [[nodiscard]] std::shared_ptr<const TriangleMeshShape> LocalMesh() const;

  [[nodiscard]] Shape BuildShape(glm::vec3 scale) const override;
  [[nodiscard]] ShapeKey Key() const override;
  [[nodiscard]] const char* KindName() const override { return "MeshCollider"; }
  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<const TriangleMeshShape> LoadLocalMesh(std::string& error) const;
};

}  // namespace bf::physics
