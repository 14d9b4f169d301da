#pragma once
// Collision triangles from a mesh file (bf/mesh/obj_reader.h reads it): the file's positions and its
// faces' corners; uvs, normals and colours play no part in collisions.
#include <memory>
#include <string>

#include "bf/base/expected.h"
#include "bf/physics/shapes.h"

namespace bf::physics::detail {

// Reads a file once per program run (successes are cached by path); when it cannot be used, the
// error is "field 'mesh': <the reader's message, naming the file and line>".
Expected<std::shared_ptr<const TriangleMeshShape>> LoadMeshTriangles(const std::string& path);

}  // namespace bf::physics::detail
