#pragma once
// Level geometry and props as render meshes, from Wavefront OBJ text read by bf/mesh/obj_reader.h
// (what the reader accepts and its errors are its own). Positions are taken as authored in the
// engine's left-handed space (+X right, +Y up, +Z forward); faces with more than three corners are fanned.
// Faces should be listed clockwise as seen from the front (pass flipWinding for counter-clockwise
// exporters).
#include <filesystem>
#include <string_view>

#include "bf/base/expected.h"
#include "bf/render/mesh_data.h"

namespace bf::gfx {

struct MeshLoadOptions {
  bool flipWinding = false;  // the file lists faces counter-clockwise
  bool flatShading = false;  // ignore file normals and give each face its own
};

Expected<MeshData> LoadMesh(const std::filesystem::path& path, const MeshLoadOptions& options = {});
// Parses OBJ text; `sourceName` names the text in error messages ("file:line: field ...").
Expected<MeshData> ParseMesh(std::string_view text, std::string_view sourceName,
                             const MeshLoadOptions& options = {});

}  // namespace bf::gfx
