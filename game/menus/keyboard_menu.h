#pragma once
// Marks a root canvas as a menu that keyboards and gamepads drive (focus ring, Return / pad A), for
// panels outside the menu system such as a level's preview with its "Play" button.
#include "bf/core/component.h"

namespace bf::game {

class KeyboardMenu : public Component {};

}  // namespace bf::game
