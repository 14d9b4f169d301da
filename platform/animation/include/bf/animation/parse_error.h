#pragma once
// What the clip, controller and rig parsers return: the parsed asset, or every problem found in it
// (at least one), each a Diagnostic naming file, line, column and field.
#include "bf/base/diagnostic.h"
#include "bf/base/expected.h"

#include <vector>

namespace bf::anim {

template <class T>
using ParseResult = Expected<T, std::vector<Diagnostic>>;

}  // namespace bf::anim
