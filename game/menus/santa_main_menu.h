#pragma once
// Receiver of the main menu hero model's flourish events: spawns the effect the template names.
#include "bf/core/component.h"

namespace bf::game {

class SantaMainMenu : public Component {
 public:
  TemplateRef SantaMenuEffect;

  // Spawns a copy of SantaMenuEffect (nothing when unset).
  void ActivateCharacterEffect();
  // The second flourish has no effect of its own.
  void ActivateCharacterEffect2() {}

  void Fields(FieldVisitor& v) override { v("SantaMenuEffect", SantaMenuEffect); }
};

}  // namespace bf::game
