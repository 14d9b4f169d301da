#pragma once
// Fades and locks a whole subtree: alpha multiplies into every graphic below, interactable=false
// makes every selectable below non-interactable, blocksRaycasts=false lets presses pass through.
// Nested groups multiply alpha and AND the two flags, unless a group ignores its parents.
#include "bf/core/component.h"

namespace bf::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Fields(FieldVisitor& v) override {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }
  void SetAlpha(float a) { alpha = a; }
  void SetInteractable(bool on) { interactable = on; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
};

// The combined effect of the enabled groups on `object` and its ancestors.
struct GroupState {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const GameObject& object);

}  // namespace bf::ui
