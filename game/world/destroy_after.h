#pragma once
// Removes its object a fixed time after the object starts: props and effects that belong to the
// first moments of a level only.
#include "bf/core/component.h"

namespace bf::game {

class destroyAfter : public Component {
 public:
  float secondsToDestroy = 0.f;  // seconds (scaled) from start to removal

  void OnStart() override;
  // Scheduled by name at start.
  void Remove();
  void Fields(FieldVisitor& v) override { v("secondsToDestroy", secondsToDestroy); }
};

}  // namespace bf::game
