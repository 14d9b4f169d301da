#pragma once
// Sits on fruit in level data. It does nothing: fruit is known by its tag "Fruits" (the hero eats
// what carries it), so the component is only a name that scenes may give their fruit.
#include "bf/core/component.h"

namespace bf::game {

class Fruits : public Component {};

}  // namespace bf::game
