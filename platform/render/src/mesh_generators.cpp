#include "bf/render/mesh_generators.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace bf::gfx {
namespace {

// One ring of a surface of revolution about Y: radius and height of the ring, and the outward
// normal in the (radial, y) plane.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
  float v;  // texture coordinate along the profile
};

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  // Pole rings collapse to a point: their sliver triangles have no area and no normal.
  const glm::vec3 n =
      glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  if (glm::dot(n, n) < 1e-14f) return;
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Rings from bottom to top; consecutive rings are joined, each ring has segments + 1 vertices so the
// texture seam gets its own column.
void AddRevolution(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const uint32_t first = uint32_t(mesh.positions.size());
  const uint32_t columns = uint32_t(segments) + 1;
  for (const ProfilePoint& p : profile) {
    for (int i = 0; i <= segments; ++i) {
      const float theta = glm::two_pi<float>() * float(i) / float(segments);
      const float c = std::cos(theta), s = std::sin(theta);
      mesh.positions.push_back({p.radius * c, p.y, p.radius * s});
      mesh.normals.push_back(glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)));
      mesh.uvs.push_back({float(i) / float(segments), p.v});
    }
  }
  for (uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (uint32_t i = 0; i < uint32_t(segments); ++i) {
      const uint32_t a = first + ring * columns + i, b = a + columns, c = a + 1, d = b + 1;
      AddTriangle(mesh, a, b, c);
      AddTriangle(mesh, c, b, d);
    }
  }
}

// A disc at height y facing up (+Y) or down.
void AddCap(MeshData& mesh, float radius, float y, bool facingUp, int segments) {
  const uint32_t centre = uint32_t(mesh.positions.size());
  const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
  mesh.positions.push_back({0.0f, y, 0.0f});
  mesh.normals.push_back(normal);
  mesh.uvs.push_back({0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    const float theta = glm::two_pi<float>() * float(i) / float(segments);
    const float c = std::cos(theta), s = std::sin(theta);
    mesh.positions.push_back({radius * c, y, radius * s});
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (uint32_t i = 0; i < uint32_t(segments); ++i) {
    const uint32_t v0 = centre + 1 + i, v1 = v0 + 1;
    if (facingUp) {
      AddTriangle(mesh, centre, v1, v0);
    } else {
      AddTriangle(mesh, centre, v0, v1);
    }
  }
}

// Rings of a hemisphere (or full sphere) of `radius` centred at height `centreY`, elevation from
// `fromAngle` to `toAngle` radians (-pi/2 is the bottom pole).
void AddSphereRings(std::vector<ProfilePoint>& profile, float radius, float centreY, float fromAngle,
                    float toAngle, int steps, float v0, float v1) {
  for (int k = 0; k <= steps; ++k) {
    const float t = float(k) / float(steps);
    const float a = fromAngle + (toAngle - fromAngle) * t;
    profile.push_back({radius * std::cos(a),
                       centreY + radius * std::sin(a),
                       {std::cos(a), std::sin(a)},
                       v0 + (v1 - v0) * t});
  }
}

MeshData Finish(MeshData mesh, Shading shading) {
  return shading == Shading::Flat ? mesh.Flattened() : mesh;
}

}  // namespace

MeshData MakeBox(const glm::vec3& size) {
  MeshData mesh;
  const glm::vec3 half = size * 0.5f;
  struct Face {
    glm::vec3 normal, up;
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
      {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    // `right` is the viewer's right when looking at the face from outside in a left-handed world.
    const glm::vec3 right = glm::cross(f.up, -f.normal);
    const glm::vec3 c = f.normal * half, u = right * half, v = f.up * half;
    const uint32_t base = uint32_t(mesh.positions.size());
    const glm::vec3 corners[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      mesh.positions.push_back(corners[i]);
      mesh.normals.push_back(f.normal);
      mesh.uvs.push_back(uvs[i]);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

MeshData MakeSphere(float radius, int segments, int rings, Shading shading) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData mesh;
  std::vector<ProfilePoint> profile;
  AddSphereRings(profile, radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), rings, 0.0f, 1.0f);
  AddRevolution(mesh, profile, segments);
  return Finish(std::move(mesh), shading);
}

MeshData MakeCapsule(float radius, float height, int segments, int capRings, Shading shading) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  height = std::max(height, 2.0f * radius);
  const float offset = height * 0.5f - radius;
  const float vSplit = radius / height;  // share of v taken by each cap
  MeshData mesh;
  std::vector<ProfilePoint> profile;
  AddSphereRings(profile, radius, -offset, -glm::half_pi<float>(), 0.0f, capRings, 0.0f, vSplit);
  AddSphereRings(profile, radius, offset, 0.0f, glm::half_pi<float>(), capRings, 1.0f - vSplit, 1.0f);
  AddRevolution(mesh, profile, segments);
  return Finish(std::move(mesh), shading);
}

MeshData MakeCylinder(float radius, float height, int segments, Shading shading) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshData mesh;
  AddRevolution(mesh, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
  AddCap(mesh, radius, h, true, segments);
  AddCap(mesh, radius, -h, false, segments);
  return Finish(std::move(mesh), shading);
}

MeshData MakeCone(float radius, float height, int segments, Shading shading) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  const glm::vec2 slope = glm::normalize(glm::vec2(height, radius));  // outward normal of the side
  MeshData mesh;
  AddRevolution(mesh, {{radius, -h, slope, 0.0f}, {0.0f, h, slope, 1.0f}}, segments);
  AddCap(mesh, radius, -h, false, segments);
  return Finish(std::move(mesh), shading);
}

MeshData MakePlane(const glm::vec2& size, int subdivisions) {
  const int n = std::max(subdivisions, 1);
  MeshData mesh;
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      const float u = float(i) / float(n), v = float(j) / float(n);
      mesh.positions.push_back({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y});
      mesh.normals.push_back({0, 1, 0});
      mesh.uvs.push_back({u, v});
    }
  }
  const uint32_t row = uint32_t(n) + 1;
  for (uint32_t j = 0; j < uint32_t(n); ++j) {
    for (uint32_t i = 0; i < uint32_t(n); ++i) {
      const uint32_t a = j * row + i, b = a + row, c = a + 1, d = b + 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, c, c, b, d});
    }
  }
  return mesh;
}

}  // namespace bf::gfx
