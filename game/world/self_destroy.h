#pragma once
// Removes its effect object for good a while after it is switched on: for one-off effects that
// are spawned, shown once and not reused.
#include "bf/core/component.h"

namespace bf::game {

class SelfDestroy : public Component {
 public:
  float time = 1.f;  // seconds (scaled) from activation to removal

  void OnEnable() override;
  void OnDisable() override;
  // Scheduled by name; the same name as the reusable effects' switch-off, but this one removes.
  void deactivate();
  void Fields(FieldVisitor& v) override { v("time", time); }
};

}  // namespace bf::game
