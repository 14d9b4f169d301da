/*
 * Turns OBJ text or an OBJ file into vertex and index arrays ready for rendering. ParseMesh and
 * LoadMesh differ only in where the data comes from; both hand the result to Build, which passes a
 * read error through or runs a one-shot MeshBuilder. The builder walks the corners in threes,
 * merges repeated ones through a map, and then settles normals and colours by the options and what
 * the file held.
 */
#include "bf/render/mesh_loader.h"

#include <map>
#include <tuple>
#include <utility>

#include "bf/mesh/obj_reader.h"

namespace bf::gfx {
namespace {

// Render vertices from the file's corners: one vertex per distinct (position, uv, normal).
class MeshBuilder {
 public:
  MeshBuilder(const mesh::ObjData& obj, const MeshLoadOptions& options) : obj_(obj), options_(options) {}

  MeshData Build() {
    const auto& triangles = obj_.triangles;
    // Corners left over after the last full triple are ignored: 7 corners give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      // Vertices are numbered in the file's corner order whichever way the triangle is wound.
      const uint32_t a = VertexFor(triangles[i]);
      const uint32_t b = VertexFor(triangles[i + 1]);
      const uint32_t c = VertexFor(triangles[i + 2]);
      if (options_.flipWinding) {
        mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
      } else {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
      }
    }
    if (options_.flatShading) return mesh_.Flattened();
    if (missingNormal_) mesh_.ComputeSmoothNormals();
    if (!obj_.hasColours) mesh_.colours.clear();
    // mesh_ is a member, so a plain return would copy it. Moving it out means Build can run only
    // once per builder.
    return std::move(mesh_);
  }

 private:
  // The four vertex arrays grow together, one entry each per new key, so one index fits them all.
  // A cube with 8 positions and one normal per face becomes 24 vertices.
  uint32_t VertexFor(const mesh::ObjCorner& corner) {
    const auto key = std::make_tuple(corner.position, corner.uv, corner.normal);
    if (const auto it = vertices_.find(key); it != vertices_.end()) return it->second;
    const auto index = uint32_t(mesh_.positions.size());
    mesh_.positions.push_back(obj_.positions[size_t(corner.position)]);
    mesh_.colours.push_back(obj_.colours[size_t(corner.position)]);
    // A negative index marks an absent uv or normal; a zero entry keeps the arrays the same
    // length.
    mesh_.uvs.push_back(corner.uv >= 0 ? obj_.uvs[size_t(corner.uv)] : glm::vec2(0.0f));
    mesh_.normals.push_back(corner.normal >= 0 ? obj_.normals[size_t(corner.normal)] : glm::vec3(0.0f));
    if (corner.normal < 0) missingNormal_ = true;
    vertices_.emplace(key, index);
    return index;
  }

  // Held by reference, so the parsed data must outlive the builder.
  const mesh::ObjData& obj_;
  MeshLoadOptions options_;
  std::map<std::tuple<int, int, int>, uint32_t> vertices_;
  MeshData mesh_;
  bool missingNormal_ = false;
};

Expected<MeshData> Build(Expected<mesh::ObjData> obj, const MeshLoadOptions& options) {
  if (!obj) return Unexpected(obj.error());
  return MeshBuilder(*obj, options).Build();
}

}  // namespace

Expected<MeshData> ParseMesh(std::string_view text, std::string_view sourceName,
                             const MeshLoadOptions& options) {
  return Build(mesh::ParseObj(text, sourceName), options);
}

Expected<MeshData> LoadMesh(const std::filesystem::path& path, const MeshLoadOptions& options) {
  return Build(mesh::ReadObjFile(path), options);
}

}  // namespace bf::gfx
