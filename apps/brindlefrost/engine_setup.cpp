#include "engine_setup.h"

#include "bf/core/world.h"
#include "bf/ui/register.h"
#include "register.h"

// A facility whose library is not part of this build is simply left out.
#if __has_include("bf/graphics/register.h")
#include "bf/graphics/register.h"
#define BF_HAS_GRAPHICS 1
#endif
#if __has_include("bf/tween/register.h")
#include "bf/tween/register.h"
#include "bf/tween/tween.h"
#define BF_HAS_TWEEN 1
#endif
#if __has_include("bf/physics/scene/register.h")
#include "bf/physics/scene/physics_system.h"
#include "bf/physics/scene/register.h"
#define BF_HAS_PHYSICS 1
#endif
#if __has_include("bf/navigation/scene/register.h")
#include "bf/navigation/scene/register.h"
#define BF_HAS_NAVIGATION 1
#endif
#if __has_include("bf/animation/scene/animation_system.h")
#include "bf/animation/scene/animation_system.h"
#include "bf/animation/scene/animator.h"
#define BF_HAS_ANIMATION 1
#endif
#if __has_include("bf/behaviour/scene/behaviour_system.h")
#include "bf/behaviour/scene/behaviour_system.h"
#define BF_HAS_BEHAVIOUR 1
#endif
#if __has_include("flow/startup_register.h")
#include "flow/startup_register.h"
#define BF_HAS_STARTUP 1
#endif

namespace bf::app {

void RegisterAllComponents() {
  ui::RegisterUiComponents();
#ifdef BF_HAS_GRAPHICS
  RegisterGraphicsComponents();
#endif
#ifdef BF_HAS_TWEEN
  tween::RegisterTweenComponents();
#endif
#ifdef BF_HAS_PHYSICS
  physics::RegisterPhysicsComponents();
#endif
#ifdef BF_HAS_NAVIGATION
  navigation::RegisterNavigationComponents();
#endif
#ifdef BF_HAS_ANIMATION
  RegisterAnimationComponents();
#endif
#ifdef BF_HAS_BEHAVIOUR
  RegisterBehaviourComponents();
#endif
  game::RegisterGameComponents();
#ifdef BF_HAS_STARTUP
  game::RegisterFlowStartupComponents();
#endif
}

void InstallSimulationSystems([[maybe_unused]] World& world) {
#ifdef BF_HAS_PHYSICS
  physics::InstallPhysics(world);
#endif
#ifdef BF_HAS_BEHAVIOUR
  InstallBehaviourTrees(world);
#endif
#ifdef BF_HAS_ANIMATION
  InstallAnimation(world);
#endif
#ifdef BF_HAS_TWEEN
  tween::InstallTweens(world);
#endif
}

}  // namespace bf::app
