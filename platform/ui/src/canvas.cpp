/*
 * Tells whether any ancestor also carries a canvas, enabled or not, and warns at start when a
 * canvas asks for world-space rendering.
 */
#include "bf/ui/canvas.h"

#include "bf/base/log.h"
#include "bf/core/game_object.h"

namespace bf::ui {

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnStart() {
  if (renderMode == RenderMode::WorldSpace)
    log::Warning("Canvas on '{}': world-space canvases are laid out like screen-space ones",
                 gameObject().name());
}

}  // namespace bf::ui
