#include "bf/animation/scene/animation_system.h"

#include "bf/animation/scene/animator.h"
#include "bf/core/time.h"

namespace bf {

World::SystemId InstallAnimation(World& world) {
  RegisterAnimationComponents();
  return world.AddSystem(
      Phase::PostUpdate,
      [&world] {
        const float dt = Time::deltaTime();
        // Collected first: an event handler may spawn or remove animators while we iterate.
        for (Animator* animator : world.FindObjectsOfType<Animator>())
          if (animator->isActiveAndEnabled()) animator->Advance(dt);
      },
      "animation");
}

}  // namespace bf
