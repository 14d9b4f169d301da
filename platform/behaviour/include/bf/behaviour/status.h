#pragma once
// The three answers a behaviour-tree node gives each tick.
#include <string_view>

namespace bf::bt {

enum class Status { Running, Success, Failure };

// "Running", "Success" or "Failure"; the returned view is static.
std::string_view StatusName(Status status);

}  // namespace bf::bt
