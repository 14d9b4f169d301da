#pragma once
// The GL entry points in a browser: WebGL 2 through emscripten's GLES 3.0 header.
#include <GLES3/gl3.h>

namespace bf::gfx::detail {

inline void SetDepthRange(float nearValue, float farValue) {
  glDepthRangef(nearValue, farValue);
}

}  // namespace bf::gfx::detail
