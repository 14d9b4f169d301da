/*
 * Queues Remove by its string name when the object starts; Remove then deletes the owning object.
 */
#include "world/destroy_after.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"

namespace bf::game {

void destroyAfter::OnStart() {
  Invoke("Remove", secondsToDestroy);
}

void destroyAfter::Remove() {
  gameObject().world().Remove(gameObject());
}

}  // namespace bf::game
