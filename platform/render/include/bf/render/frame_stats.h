#pragma once
// What the last rendered frame cost.
#include <cstdint>

namespace bf::gfx {

struct FrameStats {
  uint32_t drawCalls = 0;      // glDraw* calls (the null device counts the calls it would have made)
  uint64_t triangles = 0;      // triangles submitted, world and overlay together
  uint32_t cameras = 0;        // cameras rendered
  uint32_t shadowCasters = 0;  // meshes drawn into the shadow map (included in drawCalls)
};

}  // namespace bf::gfx
