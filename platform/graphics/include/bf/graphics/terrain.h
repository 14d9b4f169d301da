#pragma once
// Ground that reaches the horizon: a height field centred on its object, flat over the playable
// rectangle and rising into hills around it, coloured per vertex by blending grass, dirt (paths),
// rock (steep slopes) and sand (shores), with an optional tiled detail texture, an optional water
// sheet for the valleys and a scatter of distant trees on the hills. Drawn as one mesh (plus the
// water), so it costs a draw call or two whatever its size. The flat part is at the object's
// height: the level's colliders stay what they were.
//
// Scene fields (all optional):
//   size [x, z] m, resolution (cells per side, finer towards the middle), flatHalfExtents [x, z] m,
//   ramp m, hillHeight m, hillScale (noise frequency per metre), rimHeight m, seed,
//   grassColor, grassDarkColor, dirtColor, rockColor, sandColor,
//   paths (list of [x1, z1, x2, z2] segments, local metres), pathWidth m,
//   water, waterLevel m, waterColor, distantTrees (count), treeColor, trunkColor,
//   detailTexture (PNG under the assets folder), detailScale (repeats per metre), shading.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "bf/core/component.h"
#include "bf/graphics/mesh_renderer.h"
#include "bf/render/mesh.h"
#include "bf/render/mesh_data.h"
#include "bf/render/render_device.h"

namespace bf {

struct TerrainShape {
  glm::vec2 size{400.f, 400.f};
  int resolution = 160;
  glm::vec2 flatHalfExtents{30.f, 30.f};
  float ramp = 25.f;
  float hillHeight = 12.f;
  float hillScale = 0.03f;
  float rimHeight = 35.f;
  int seed = 1;
  glm::vec4 grassColor{0.44f, 0.66f, 0.3f, 1.f};
  glm::vec4 grassDarkColor{0.33f, 0.55f, 0.24f, 1.f};
  glm::vec4 dirtColor{0.66f, 0.52f, 0.34f, 1.f};
  glm::vec4 rockColor{0.52f, 0.5f, 0.47f, 1.f};
  glm::vec4 sandColor{0.86f, 0.78f, 0.56f, 1.f};
  std::vector<glm::vec4> paths;
  float pathWidth = 2.5f;
  bool water = false;
  float waterLevel = -1.5f;
  glm::vec4 waterColor{0.25f, 0.5f, 0.7f, 0.8f};
  int distantTrees = 260;
  glm::vec4 treeColor{0.2f, 0.45f, 0.24f, 1.f};
  glm::vec4 trunkColor{0.4f, 0.28f, 0.17f, 1.f};
  float detailScale = 0.25f;

  // Height in metres above the object at a local point: 0 on the flat rectangle.
  float HeightAt(float x, float z) const;
  // The ground's mesh (positions, smooth normals, vertex colours, uvs for the detail texture).
  gfx::MeshData BuildGround() const;
  // Low-poly trees on the hills outside the ramp's first metres, one mesh.
  gfx::MeshData BuildTrees() const;
  // One quad over the whole terrain at waterLevel.
  gfx::MeshData BuildWater() const;
};

class Terrain : public Component {
 public:
  TerrainShape shape;
  AssetPath detailTexture;
  SurfaceShading shading = SurfaceShading::Smooth;

  void Fields(FieldVisitor& v) override;

  // Local height at a world point's x and z (the object's rotation and scale are not applied).
  float HeightAt(const glm::vec3& world) const;

  // The uploaded meshes, made on first use with `device` (the graphics system calls this).
  struct Meshes {
    gfx::Mesh ground, trees, water;
  };
  Meshes& MeshesFor(gfx::RenderDevice& device);

 private:
  std::optional<Meshes> meshes_;
};

}  // namespace bf
