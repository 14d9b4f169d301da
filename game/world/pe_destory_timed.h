#pragma once
// Sits on particle effects in level data. It does nothing (timed removal is SelfDestroy's and
// destroyAfter's work); it is only a name that scenes may give their effects.
#include "bf/core/component.h"

namespace bf::game {

class PEDestoryTimed : public Component {};

}  // namespace bf::game
