#pragma once
// Marks the main menu's scene objects; it has no behaviour.
#include "bf/core/component.h"

namespace bf::game {

class MainMenuScript : public Component {};

}  // namespace bf::game
