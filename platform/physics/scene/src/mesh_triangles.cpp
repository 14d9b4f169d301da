#include "mesh_triangles.h"

#include <fmt/format.h>

#include <map>

#include "bf/mesh/obj_reader.h"

namespace bf::physics::detail {

Expected<std::shared_ptr<const TriangleMeshShape>> LoadMeshTriangles(const std::string& path) {
  // Main thread only, like the rest of the scene layer; meshes are shared by every collider using them.
  static std::map<std::string, std::shared_ptr<const TriangleMeshShape>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  const Expected<mesh::ObjData> obj = mesh::ReadObjFile(path);
  if (!obj) return Unexpected(fmt::format("field 'mesh': {}", obj.error()));
  auto triangles = std::make_shared<TriangleMeshShape>();
  triangles->vertices = obj->positions;
  triangles->indices.reserve(obj->triangles.size());
  for (const mesh::ObjCorner& corner : obj->triangles)
    triangles->indices.push_back(static_cast<std::uint32_t>(corner.position));
  cache.emplace(path, triangles);
  return std::shared_ptr<const TriangleMeshShape>(std::move(triangles));
}

}  // namespace bf::physics::detail
