#include "world/binnacle_tracked_object_script.h"

#include "bf/core/game_object.h"
#include "world/binnacle_script.h"

namespace bf::game {

void BinnacleTrackedObjectScript::OnStart() {
  BinnacleScript::RegisterRadarObject(gameObject().ref(), radarMarkerImage);
  registered_ = true;
  // Only an object that had a role can lose it: the finish line, untagged from the start, stays.
  hadRole_ = !gameObject().CompareTag("Untagged");
}

void BinnacleTrackedObjectScript::OnUpdate() {
  // Beaten or befriended: no longer something to look for.
  if (registered_ && hadRole_ && gameObject().CompareTag("Untagged")) {
    BinnacleScript::RemoveRadarObject(gameObject().ref());
    registered_ = false;
  }
}

void BinnacleTrackedObjectScript::OnRemove() {
  if (registered_) BinnacleScript::RemoveRadarObject(gameObject().ref());
  registered_ = false;
}

}  // namespace bf::game
