#pragma once
// A name that level data may give a spawn point's object. It does nothing: what a level spawns is
// the level set-up's (and survival's WaveSpawner's) work.
#include "bf/core/component.h"

namespace bf::game {

class SpawnManager : public Component {};

}  // namespace bf::game
