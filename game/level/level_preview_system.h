#pragma once
// Marks the scene object that carries the level hub's preview; it has no behaviour of its own
// (the preview is driven by GameplayManager and the preview panel's bound controls).
#include "bf/core/component.h"

namespace bf::game {

class LevelPreviewSystem : public Component {};

}  // namespace bf::game
