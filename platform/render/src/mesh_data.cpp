/*
 * Works on CPU triangle meshes whose normals, uvs and colours are optional arrays, either empty or
 * parallel to the positions. Validate checks that shape and the index range. The normal and
 * flattening code indexes positions directly, so it relies on data that would pass.
 */
#include "bf/render/mesh_data.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

namespace bf::gfx {

Bounds MeshData::bounds() const {
  if (positions.empty()) return {};
  // Starts from a real point, not from zero, so a mesh far from the origin does not get a box
  // stretched to include it.
  Bounds b{positions.front(), positions.front()};
  for (const glm::vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

// Returns the first problem found, or an empty string when the arrays agree.
std::string MeshData::Validate() const {
  const size_t n = positions.size();
  if (!normals.empty() && normals.size() != n)
    return fmt::format("{} normals for {} positions", normals.size(), n);
  if (!uvs.empty() && uvs.size() != n) return fmt::format("{} uvs for {} positions", uvs.size(), n);
  if (!colours.empty() && colours.size() != n)
    return fmt::format("{} colours for {} positions", colours.size(), n);
  if (indices.size() % 3 != 0)
    return fmt::format("{} indices is not a whole number of triangles", indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= n) return fmt::format("index {} is {}, past the {} vertices", i, indices[i], n);
  }
  return {};
}

// Sums face normals at each shared vertex and then normalises. Vertices at the same place but with
// different indices are not merged, so an edge between them stays hard.
void MeshData::ComputeSmoothNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // The unnormalised cross product weights each face by its area.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    // Unused vertices and those with only zero-area faces have no direction to normalise, so they
    // point up.
    n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

// Gives each triangle three vertices of its own, all carrying the face normal. A box of 12
// triangles comes out with 36 vertices, however many it shared before.
MeshData MeshData::Flattened() const {
  MeshData out;
  out.positions.reserve(indices.size());
  out.normals.reserve(indices.size());
  if (!uvs.empty()) out.uvs.reserve(indices.size());
  if (!colours.empty()) out.colours.reserve(indices.size());
  out.indices.reserve(indices.size());
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
    glm::vec3 n =
        glm::cross(positions[corner[1]] - positions[corner[0]], positions[corner[2]] - positions[corner[0]]);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    for (uint32_t v : corner) {
      out.indices.push_back(uint32_t(out.positions.size()));
      out.positions.push_back(positions[v]);
      out.normals.push_back(n);
      if (!uvs.empty()) out.uvs.push_back(uvs[v]);
      if (!colours.empty()) out.colours.push_back(colours[v]);
    }
  }
  return out;
}

void MeshData::Append(const MeshData& other) {
  const size_t before = positions.size();
  // Keeps an optional array parallel to the positions when just one side has it. Appending 3
  // coloured vertices to 4 uncoloured ones gives 4 whites followed by the 3 colours.
  const auto fill = [&](auto& mine, const auto& theirs, auto defaultValue) {
    if (mine.empty() && theirs.empty()) return;
    mine.resize(before, defaultValue);
    if (theirs.empty()) {
      mine.resize(before + other.positions.size(), defaultValue);
    } else {
      mine.insert(mine.end(), theirs.begin(), theirs.end());
    }
  };
  fill(normals, other.normals, glm::vec3(0.0f, 1.0f, 0.0f));
  fill(uvs, other.uvs, glm::vec2(0.0f));
  fill(colours, other.colours, glm::vec4(1.0f));
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  // The appended vertices start at the old count, so with 4 vertices before, index 2 becomes 6.
  for (uint32_t i : other.indices) indices.push_back(uint32_t(before) + i);
}

}  // namespace bf::gfx
