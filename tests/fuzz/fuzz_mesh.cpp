// The one OBJ reader (meshes for drawing and for collision): any bytes parse without a fault; a
// success holds whole triangles whose corners index the file's lists, a failure names the source.
#include "bf/mesh/obj_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = bf::mesh::ParseObj(text, "fuzz.obj");
  if (!parsed) {
    if (parsed.error().rfind("fuzz.obj", 0) != 0) std::abort();
    return 0;
  }
  const bf::mesh::ObjData& mesh = *parsed;
  if (mesh.triangles.empty() || mesh.triangles.size() % 3 != 0) std::abort();
  if (mesh.colours.size() != mesh.positions.size()) std::abort();
  for (const bf::mesh::ObjCorner& c : mesh.triangles) {
    if (c.position < 0 || static_cast<size_t>(c.position) >= mesh.positions.size()) std::abort();
    if (c.uv >= 0 && static_cast<size_t>(c.uv) >= mesh.uvs.size()) std::abort();
    if (c.normal >= 0 && static_cast<size_t>(c.normal) >= mesh.normals.size()) std::abort();
  }
  return 0;
}
