#pragma once
// Lets a bound control (a button's onClick) show or hide the object it sits on, e.g. the preview
// panel's "Play" showing the HUD and hiding the panel. Works on inactive objects too.
#include "bf/core/component.h"

namespace bf::game {

class ActivationSwitch : public Component {
 public:
  // Activates (true) or deactivates (false) this component's object.
  void SetObjectActive(bool active);
};

}  // namespace bf::game
