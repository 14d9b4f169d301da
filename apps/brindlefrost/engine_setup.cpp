#include "engine_setup.h"

#include "bf/animation/scene/animation_system.h"
#include "bf/audio/audio_system.h"
#include "bf/behaviour/scene/behaviour_system.h"
#include "bf/core/world.h"
#include "bf/physics/scene/physics_system.h"
#include "bf/tween/tween.h"
#include "register.h"

namespace bf::app {

void RegisterAllComponents() { game::RegisterGameComponents(); }

// Physics before the trees (they read this frame's contacts), animation after the update.
void InstallSimulationSystems(World& world) {
  physics::InstallPhysics(world);
  InstallBehaviourTrees(world);
  InstallAnimation(world);
  tween::InstallTweens(world);
  audio::InstallAudio(world);
}

}  // namespace bf::app
