#pragma once
// Takes the presses that land on its object and does nothing with them, so an image lying over a
// button (the special attack's refill bar while it drains) keeps the button from being pressed
// through it. Presses reach it only while its object's image is shown and a raycast target.
#include "bf/core/component.h"
#include "bf/ui/pointer_handler.h"

namespace bf::game {

class PressCatcher : public Component, public ui::PointerHandler {
 public:
  [[nodiscard]] bool HandlesPress() const override { return true; }
};

}  // namespace bf::game
