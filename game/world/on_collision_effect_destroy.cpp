/*
 * Removes its own object when something tagged "Player" enters its trigger, and ignores other
 * visitors.
 */
#include "world/on_collision_effect_destroy.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"

namespace bf::game {

void OnCollisionEffectDestroy::OnTriggerEnter(GameObject& other) {
  if (other.CompareTag("Player")) gameObject().world().Remove(gameObject());
}

}  // namespace bf::game
