#pragma once
// A snapshot of one playing state, as the Animator reports it and hands it to hooks.
#include <string_view>

namespace bf::anim {

struct StateInfo {
  std::string_view name;  // the state's name; valid while the Animator's controller lives
  int layer = 0;
  float normalizedTime =
      0.0f;  // 0 at entry, 1 after one clip length; keeps growing past 1 (1.5: second loop, half way)
  float length = 0.0f;  // seconds of one pass of the clip
  bool loop = false;
  float speed = 0.0f;         // effective rate this update: state speed times its speed parameter
  bool inTransition = false;  // the layer is cross-fading (from or to this state)
};

}  // namespace bf::anim
