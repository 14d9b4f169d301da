/*
 * Folds the active groups on an object and its ancestors into one state, multiplying alphas and
 * ANDing flags.
 */
#include "bf/ui/canvas_group.h"

#include "bf/core/game_object.h"

namespace bf::ui {

GroupState EffectiveGroupState(const GameObject& object) {
  GroupState s;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the object's last group, so groups beside one that ignores parents still count.
    if (stop) break;
  }
  return s;
}

}  // namespace bf::ui
