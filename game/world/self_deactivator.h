#pragma once
// Switches its effect object off a while after each time it is switched on, so an effect that is
// reused by deactivating and reactivating it shows for a moment and then goes away.
#include "bf/core/component.h"

namespace bf::game {

class SelfDeactivator : public Component {
 public:
  float time = 1.f;  // seconds (scaled) the object stays on

  void OnEnable() override;
  void OnDisable() override;
  void deactivate();
  void Fields(FieldVisitor& v) override { v("time", time); }
};

}  // namespace bf::game
