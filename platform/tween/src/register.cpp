/*
 * Registers TweenAnimation with the class registry, so that the component and its three play
 * controls can be reached by name.
 */
#include "bf/tween/register.h"

#include "bf/core/class_registry.h"
#include "bf/tween/tween_animation.h"

namespace bf::tween {

void RegisterTweenComponents() {
  ClassRegistry::Get()
      .Register<TweenAnimation>("TweenAnimation")
      .Method("PlayForward", &TweenAnimation::PlayForward)
      .Method("PlayBackwards", &TweenAnimation::PlayBackwards)
      .Method("Stop", &TweenAnimation::Stop);
}

}  // namespace bf::tween
