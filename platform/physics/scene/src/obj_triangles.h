#pragma once
// Collision triangles from Wavefront OBJ text: positions ("v x y z", extra colour values ignored) and
// faces ("f a b c ...", a/b/c index forms, negative indices counted from the end, polygons fanned). Other
// statements (vt, vn, o, g, usemtl, s, ...) are skipped.
#include <memory>
#include <string>
#include <string_view>

#include "bf/physics/shapes.h"

namespace bf::physics::detail {

// The triangles of `text`, or nullptr with `error` set to "<sourceName>:<line>: field '<f>': <why>".
std::shared_ptr<const TriangleMeshShape> ParseObjTriangles(std::string_view text, std::string_view sourceName,
                                                           std::string& error);
// Reads and parses a file once per program run (successes are cached by path).
std::shared_ptr<const TriangleMeshShape> LoadObjTriangles(const std::string& path, std::string& error);

}  // namespace bf::physics::detail
