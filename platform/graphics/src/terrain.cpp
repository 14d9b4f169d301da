/*
 * Shapes a landscape with one height function and builds the meshes for its ground, distant trees
 * and water. The height is zero on a flat rectangle around the origin; outside it come hills, a
 * rim and, with water, valleys. The ground grid, the tree placement and Terrain::HeightAt all
 * sample that function. Variation comes from hashing integers with the seed, so equal settings
 * give equal terrain. MeshesFor builds the meshes on first request and then hands out the stored
 * ones.
 */
#include "bf/graphics/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bf/core/game_object.h"
#include "bf/render/render_device.h"

namespace bf {
namespace {

// Unsigned arithmetic wraps, so negative coordinates and overflow are well defined. The shifts
// carry high bits down, which matters because Lattice keeps just the low 16.
uint32_t Hash(int x, int z, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Lattice(int x, int z, int seed) {
  return float(Hash(x, z, seed) & 0xFFFFu) / 65535.f;
}

// Smooth value noise, 0..1.
float Noise(float x, float z, int seed) {
  // Floor, not a plain cast, keeps cells continuous below zero: x = -0.25 lies in cell -1 at tx =
  // 0.75.
  const float fx = std::floor(x), fz = std::floor(z);
  const int ix = int(fx), iz = int(fz);
  const float tx = x - fx, tz = z - fz;
  // These weights have zero slope at both ends, so no creases show along the cell borders.
  const float ux = tx * tx * (3.f - 2.f * tx), uz = tz * tz * (3.f - 2.f * tz);
  const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uz;
}

// Sums three octaves whose weights 0.55, 0.3 and 0.15 add up to 1, so the result stays in 0..1.
// The offsets and separate seeds keep the octaves from lining up at the origin.
float Fbm(float x, float z, int seed) {
  return Noise(x, z, seed) * 0.55f + Noise(x * 2.1f + 5.3f, z * 2.1f + 1.7f, seed + 1) * 0.3f +
         Noise(x * 4.3f + 2.9f, z * 4.3f + 8.1f, seed + 2) * 0.15f;
}

// The two edges must differ, since their difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Metres from the point to the flat rectangle (0 inside it).
float OutsideFlat(const TerrainShape& s, float x, float z) {
  const float dx = std::max(std::abs(x) - s.flatHalfExtents.x, 0.f);
  const float dz = std::max(std::abs(z) - s.flatHalfExtents.y, 0.f);
  return std::sqrt(dx * dx + dz * dz);
}

// Distance from a point to the nearest path segment (metres; huge without paths).
float PathDistance(const TerrainShape& s, float x, float z) {
  float best = 1e9f;
  for (const glm::vec4& seg : s.paths) {
    const glm::vec2 a(seg.x, seg.y), b(seg.z, seg.w), p(x, z);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp keeps the nearest point on the segment rather than on its endless line; a segment
    // of zero length is measured as the point a.
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

// Grid coordinate of line i of n over [-half, half]: cells about four times finer in the middle.
float GridCoordinate(int i, int n, float half) {
  const float t = float(i) / float(n) * 2.f - 1.f;
  // The weights add up to 1, so the outer lines land exactly on -half and half. Halfway out, t =
  // 0.5 gives 0.15 + 0.0875 = 0.2375 of half.
  return half * (0.3f * t + 0.7f * t * t * t);
}

// Each side gets three vertices of its own with one shared normal, which gives flat facets. The
// base is left open.
void AddCone(gfx::MeshData& m, glm::vec3 base, float radius, float height, int sides, glm::vec4 colour) {
  const uint32_t first = uint32_t(m.positions.size());
  const glm::vec3 tip = base + glm::vec3(0.f, height, 0.f);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 6.2831853f * float(i) / float(sides), a1 = 6.2831853f * float(i + 1) / float(sides);
    const glm::vec3 p0 = base + glm::vec3(std::cos(a0) * radius, 0.f, std::sin(a0) * radius);
    const glm::vec3 p1 = base + glm::vec3(std::cos(a1) * radius, 0.f, std::sin(a1) * radius);
    const glm::vec3 n = glm::normalize(glm::cross(p1 - tip, p0 - tip));
    for (const glm::vec3& p : {tip, p1, p0}) {
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.colours.push_back(colour);
      m.uvs.emplace_back(0.f);
    }
  }
  // Indices start at the mesh's former vertex count, so several cones can be appended to one mesh.
  for (uint32_t i = first; i < uint32_t(m.positions.size()); ++i) m.indices.push_back(i);
}

}  // namespace

float TerrainShape::HeightAt(float x, float z) const {
  const float out = OutsideFlat(*this, x, z);
  if (out <= 0.f) return 0.f;
  // Grows from 0 at the rectangle's edge to 1 at `ramp` metres out, so the hills join the flat
  // ground without a step.
  const float rise = SmoothStep(0.f, ramp, out);
  const float hills = hillHeight * Fbm(x * hillScale, z * hillScale, seed) * rise;
  // Distance at which the rim is at full height, at least 1. A 200 x 200 terrain with flat half
  // extents 30 and 20 gives 100 - 30 = 70.
  const float reach =
      std::max(std::min(size.x, size.y) * 0.5f - std::max(flatHalfExtents.x, flatHalfExtents.y), 1.f);
  const float rim = rimHeight * SmoothStep(ramp, reach, out);
  // Valleys dip below the flat level far out, where the water (if any) fills them.
  const float dip =
      water ? (waterLevel - 1.f) * SmoothStep(ramp * 0.5f, ramp * 1.5f, out) *
                  (1.f - SmoothStep(0.35f, 0.5f, Fbm(x * hillScale * 0.5f, z * hillScale * 0.5f, seed + 7)))
            : 0.f;
  // The dip loses strength as the ground rises, down to half once the ramp is passed.
  return hills + rim + dip * (1.f - rise * 0.5f);
}

gfx::MeshData TerrainShape::BuildGround() const {
  // The lower bound keeps GridCoordinate from dividing by zero; the upper one limits the mesh to
  // 513 x 513 vertices.
  const int n = std::clamp(resolution, 4, 512);
  gfx::MeshData m;
  const size_t count = size_t(n + 1) * size_t(n + 1);
  m.positions.reserve(count);
  m.colours.reserve(count);
  m.uvs.reserve(count);
  for (int j = 0; j <= n; ++j) {
    const float z = GridCoordinate(j, n, size.y * 0.5f);
    for (int i = 0; i <= n; ++i) {
      const float x = GridCoordinate(i, n, size.x * 0.5f);
      const float h = HeightAt(x, z);
      m.positions.emplace_back(x, h, z);
      m.uvs.emplace_back(x * detailScale, z * detailScale);
    }
  }
  m.indices.reserve(size_t(n) * size_t(n) * 6);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // Vertices are stored row by row, n + 1 to a row. With n = 4, cell j = 1, i = 2 has a = 7, b
      // = 8, c = 12 and d = 13.
      const uint32_t a = uint32_t(j * (n + 1) + i), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
      // Clockwise seen from above (+Y) in this left-handed world: a, c, b and b, c, d.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  // Colours need a second pass: they depend on the slope, and the normals need all positions and
  // indices first.
  m.ComputeSmoothNormals();
  for (size_t k = 0; k < m.positions.size(); ++k) {
    const glm::vec3& p = m.positions[k];
    const float slope = 1.f - std::clamp(m.normals[k].y, 0.f, 1.f);
    const float patch = Noise(p.x * 0.15f, p.z * 0.15f, seed + 11);
    // The order of the mixes decides what covers what: dirt over grass, sand over dirt, and rock
    // on steep ground over them all.
    glm::vec4 c = glm::mix(grassColor, grassDarkColor, SmoothStep(0.35f, 0.75f, patch));
    const float path =
        1.f - SmoothStep(pathWidth * 0.35f, pathWidth * 0.5f + 0.6f, PathDistance(*this, p.x, p.z));
    c = glm::mix(c, dirtColor, path);
    // Sand is full up to 0.2 above the water level and gone at 1.2 above it.
    if (water) c = glm::mix(c, sandColor, 1.f - SmoothStep(waterLevel + 0.2f, waterLevel + 1.2f, p.y));
    c = glm::mix(c, rockColor, SmoothStep(0.28f, 0.45f, slope));
    m.colours.push_back(c);
  }
  return m;
}

// Tries up to eight spots for each wanted tree and skips unsuitable ones, so the mesh may hold
// fewer trees than asked for, or none.
gfx::MeshData TerrainShape::BuildTrees() const {
  gfx::MeshData m;
  const float hx = size.x * 0.5f, hz = size.y * 0.5f;
  int placed = 0;
  for (int attempt = 0; attempt < distantTrees * 8 && placed < distantTrees; ++attempt) {
    // The attempt number and a second number from 1 to 4 pick separate hash values for x, z, scale
    // and shade, so skipping a spot does not shift the later ones.
    const float x = (Lattice(attempt, 1, seed + 21) * 2.f - 1.f) * hx * 0.85f;
    const float z = (Lattice(attempt, 2, seed + 21) * 2.f - 1.f) * hz * 0.85f;
    const float out = OutsideFlat(*this, x, z);
    if (out < ramp * 0.4f) continue;  // keep clear of the playable ground and its edge
    const float h = HeightAt(x, z);
    if (water && h < waterLevel + 0.5f) continue;
    // Height change over one metre along x plus that along z; steeper spots get no tree.
    const float grade = std::abs(HeightAt(x + 1.f, z) - h) + std::abs(HeightAt(x, z + 1.f) - h);
    if (grade > 0.9f) continue;
    const float scale = 0.8f + 0.7f * Lattice(attempt, 3, seed + 21);
    const glm::vec4 shade = treeColor * (0.8f + 0.35f * Lattice(attempt, 4, seed + 21));
    // Sunk by 0.2 so that the trunk's foot does not hang in the air on a slope.
    const glm::vec3 base(x, h - 0.2f, z);
    AddCone(m, base, 0.35f * scale, 1.6f * scale, 5, trunkColor);
    // The brightness factor has scaled alpha too, so alpha is set back to 1.
    AddCone(m, base + glm::vec3(0.f, 1.f * scale, 0.f), 2.0f * scale, 3.6f * scale, 7,
            glm::vec4(glm::vec3(shade), 1.f));
    AddCone(m, base + glm::vec3(0.f, 2.9f * scale, 0.f), 1.4f * scale, 2.8f * scale, 7,
            glm::vec4(glm::vec3(shade) * 1.1f, 1.f));
    ++placed;
  }
  return m;
}

// One quad over the whole terrain at the water level, wound like the ground's cells.
gfx::MeshData TerrainShape::BuildWater() const {
  gfx::MeshData m;
  const float hx = size.x * 0.5f, hz = size.y * 0.5f;
  m.positions = {{-hx, waterLevel, -hz}, {hx, waterLevel, -hz}, {-hx, waterLevel, hz}, {hx, waterLevel, hz}};
  m.normals.assign(4, glm::vec3(0.f, 1.f, 0.f));
  m.colours.assign(4, glm::vec4(1.f));
  m.indices = {0, 2, 1, 1, 2, 3};
  return m;
}

void Terrain::Fields(FieldVisitor& v) {
  v("size", shape.size);
  v("resolution", shape.resolution);
  v("flatHalfExtents", shape.flatHalfExtents);
  v("ramp", shape.ramp);
  v("hillHeight", shape.hillHeight);
  v("hillScale", shape.hillScale);
  v("rimHeight", shape.rimHeight);
  v("seed", shape.seed);
  v("grassColor", shape.grassColor);
  v("grassDarkColor", shape.grassDarkColor);
  v("dirtColor", shape.dirtColor);
  v("rockColor", shape.rockColor);
  v("sandColor", shape.sandColor);
  v("paths", shape.paths);
  v("pathWidth", shape.pathWidth);
  v("water", shape.water);
  v("waterLevel", shape.waterLevel);
  v("waterColor", shape.waterColor);
  v("distantTrees", shape.distantTrees);
  v("treeColor", shape.treeColor);
  v("trunkColor", shape.trunkColor);
  v("detailTexture", detailTexture);
  v("detailScale", shape.detailScale);
  v("shading", shading);
}

// Uses just the transform's position; rotation and scale have no effect. With the origin at (10,
// 2, 0), world x = 15 samples x = 5 and 2 is added to the height.
float Terrain::HeightAt(const glm::vec3& world) const {
  const glm::vec3 origin = gameObject().transform().position();
  return origin.y + shape.HeightAt(world.x - origin.x, world.z - origin.z);
}

// Changes to `shape` after the first call do not show while meshes_ is filled. An empty tree mesh
// is never sent to the device.
Terrain::Meshes& Terrain::MeshesFor(gfx::RenderDevice& device) {
  if (!meshes_) {
    meshes_.emplace();
    meshes_->ground = device.CreateMesh(shape.BuildGround());
    if (shape.distantTrees > 0) {
      if (gfx::MeshData trees = shape.BuildTrees(); !trees.indices.empty())
        meshes_->trees = device.CreateMesh(trees);
    }
    if (shape.water) meshes_->water = device.CreateMesh(shape.BuildWater());
  }
  return *meshes_;
}

}  // namespace bf
