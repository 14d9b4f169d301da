#pragma once
// The walkable surface of a scene: baked once at start (or on BuildNavMesh) from the static colliders on
// the chosen layers (solid box, sphere, capsule and mesh colliders of objects without a Rigidbody). The
// most recently enabled surface is the current one, the one agents walk on.
#include <optional>
#include <string>
#include <vector>

#include "bf/core/component.h"
#include "bf/navigation/nav_mesh.h"

namespace bf::navigation {

class NavMeshSurface : public Component {
 public:
  std::vector<std::string> layers{"Ground"};  // layer names whose static colliders are baked
  float agentRadius = 0.5f;                   // clearance kept from walls (m)
  float agentHeight = 2.0f;                   // headroom needed (m)
  float agentClimb = 0.4f;                    // highest step walked up (m)
  float agentSlope = 45.0f;                   // steepest slope walked (degrees)
  float voxelSize = 0.3f;                     // horizontal bake resolution (m)

  // The current surface of the current world, or nullptr.
  static NavMeshSurface* Current();

  // Bakes now from the scene as it is; false (with an error line naming this object) when nothing walkable
  // comes out or the settings are out of range. A failed bake leaves no mesh.
  bool BuildNavMesh();
  // The baked mesh, baking first if that has not been tried yet; nullptr when the bake failed. Valid until
  // the next BuildNavMesh or the removal of this component.
  const nav::NavMesh* navMesh();

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  std::optional<nav::NavMesh> mesh_;
  bool attempted_ = false;
};

}  // namespace bf::navigation
