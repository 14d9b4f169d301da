#pragma once
// Everything a node sees while it is being ticked. Lives for one tick; do not keep references to it.
#include <string_view>

#include "bf/behaviour/blackboard.h"
#include "bf/behaviour/host.h"
#include "bf/behaviour/random_source.h"

namespace bf::bt {

struct Context {
  Host& host;
  Blackboard& variables;
  RandomSource& random;
  float dt = 0.0f;        // seconds since the previous tick, already scaled by the game's time scale
  double time = 0.0;      // seconds of scaled time the runner has ticked since it was bound
  std::string_view node;  // name (or type) of the node being ticked

  void* user() const { return host.user; }
};

}  // namespace bf::bt
