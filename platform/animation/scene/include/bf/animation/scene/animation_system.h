#pragma once
// The frame step of every Animator: after all OnUpdate calls (Phase::PostUpdate), each active and
// enabled animator advances by the frame's scaled time, so a time scale of 0 freezes animation and
// its events.
#include "bf/core/world.h"

namespace bf {

// Registers the Animator class and adds the system to `world`; call once per world.
World::SystemId InstallAnimation(World& world);

}  // namespace bf
