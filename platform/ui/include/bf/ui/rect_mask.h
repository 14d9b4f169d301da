#pragma once
// Clips everything below its object to the object's rectangle, for drawing and for presses (a
// ScrollRect's viewport clips the same way without one).
#include "bf/core/component.h"

namespace bf::ui {

class RectMask2D : public Component {};

}  // namespace bf::ui
