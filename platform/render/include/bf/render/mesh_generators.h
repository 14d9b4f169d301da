#pragma once
// Primitive shapes centred on the origin, with outward normals and UVs. Sizes are in metres.
// `segments` counts divisions around the Y axis, `rings` divisions from pole to pole.
#include "bf/render/mesh_data.h"
#include "bf/render/shading.h"

namespace bf::gfx {

// Box of the given full size; each face has its own vertices (hard edges).
MeshData MakeBox(const glm::vec3& size = glm::vec3(1.0f));
MeshData MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16,
                    Shading shading = Shading::Smooth);
// Capsule along Y: total height includes both hemispherical caps (height >= 2 * radius).
MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8,
                     Shading shading = Shading::Smooth);
// Cylinder along Y with flat caps.
MeshData MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24,
                      Shading shading = Shading::Smooth);
// Cone along Y: base at -height/2, apex at +height/2.
MeshData MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 24,
                  Shading shading = Shading::Smooth);
// Flat plane in XZ facing +Y, subdivided into `subdivisions` x `subdivisions` cells.
MeshData MakePlane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1);

}  // namespace bf::gfx
