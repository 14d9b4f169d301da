#pragma once
// Collision triangles from a mesh file (bf/mesh/obj_reader.h reads it): the file's positions and its
// faces' corners; uvs, normals and colours play no part in collisions.
#include <memory>
#include <string>

#include "bf/physics/shapes.h"

namespace bf::physics::detail {

// Reads a file once per program run (successes are cached by path); nullptr with `error` set to
// "field 'mesh': <the reader's message, naming the file and line>" when it cannot be used.
std::shared_ptr<const TriangleMeshShape> LoadMeshTriangles(const std::string& path, std::string& error);

}  // namespace bf::physics::detail
