#pragma once
// How a level's triangles are turned into a navigation mesh. Lengths in metres, areas in square
// metres, angles in degrees. The defaults suit human-sized agents on an outdoor level of about
// 200 x 200 m: 0.3 m cells keep the voxel grid near 700 x 700, small enough to bake in well under a second.
#include <optional>
#include <string>

namespace bf::nav {

struct NavMeshBuildSettings {
  float cellSize = 0.3f;               // horizontal voxel size (m); smaller is finer and slower
  float cellHeight = 0.2f;             // vertical voxel size (m)
  float agentRadius = 0.5f;            // walls are kept this far from the walkable area (m)
  float agentHeight = 2.0f;            // minimum free headroom for a span to be walkable (m)
  float agentMaxClimb = 0.4f;          // highest step the agent walks up (m)
  float agentMaxSlopeDegrees = 45.0f;  // steeper triangles are obstacles, not floor
  float minRegionArea = 6.0f;          // isolated walkable patches smaller than this are dropped (m^2)
  float mergeRegionArea = 36.0f;       // regions smaller than this merge into neighbours when they can (m^2)
  float maxEdgeLength = 12.0f;         // longest polygon border edge (m); 0 means unlimited
  float maxEdgeError = 1.3f;           // how far a simplified border may stray from the voxel outline (m)
  int maxVertsPerPolygon = 6;          // 3..6
  float detailSampleDistance = 1.8f;   // spacing of height samples on polygons (m); 0 disables the detail
  float detailSampleMaxError = 0.2f;   // how far the detail surface may differ from the real one (m)
};

// A message naming the first out-of-range field, or nothing when `settings` can build a mesh.
std::optional<std::string> Validate(const NavMeshBuildSettings& settings);

}  // namespace bf::nav
