/*
 * Keeps a radar entry for the object while this component lives; registered_ ensures only an entry
 * made at start is taken off.
 */
#include "world/binnacle_tracked_object_script.h"

#include "bf/core/game_object.h"
#include "world/binnacle_script.h"

namespace bf::game {

void BinnacleTrackedObjectScript::OnStart() {
  BinnacleScript::RegisterRadarObject(gameObject().ref(), radarMarkerImage);
  registered_ = true;
}

void BinnacleTrackedObjectScript::OnRemove() {
  if (registered_) BinnacleScript::RemoveRadarObject(gameObject().ref());
  registered_ = false;
}

}  // namespace bf::game
