#pragma once
// The hero's run dust, switched on and off by the run clip's events.
#include "bf/core/component.h"

namespace bf::game {

class PlayerEffectsController : public Component {
 public:
  ObjectRef runEffect;  // the object carrying the dust particles

  void Fields(FieldVisitor& v) override { v("runEffect", runEffect); }
  // Starts the dust unless it already plays.
  void playRunEffect();
  // Stops emitting; particles already out fade on their own.
  void stopRunEffect();
};

}  // namespace bf::game
