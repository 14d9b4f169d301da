#pragma once
// The GL entry points on the desktop: libepoxy resolves them for desktop GL and GLES alike.
#include <epoxy/gl.h>

namespace bf::gfx::detail {

// Desktop GL 3.3 has only the double form; GLES has only the float one.
inline void SetDepthRange(float nearValue, float farValue) {
  if (epoxy_is_desktop_gl()) {
    glDepthRange(nearValue, farValue);
  } else {
    glDepthRangef(nearValue, farValue);
  }
}

}  // namespace bf::gfx::detail
