#pragma once
// What GPU resources hold (weakly) to find their context again: with several devices alive, a
// resource must make its own context current before deleting its GL objects.
#include <memory>

namespace bf::gfx::detail {

class GlContext;

struct GlContextLink {
  const GlContext* context = nullptr;
};

// Makes the context behind `link` (a GlContextLink) current; does nothing for an empty link.
void MakeLinkCurrent(const std::shared_ptr<void>& link);

}  // namespace bf::gfx::detail
