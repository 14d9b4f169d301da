/*
 * Counts a random wait down in game time, plays a clip when it runs out and draws the next wait.
 */
#include "audio/ambient_caller.h"

#include "audio/world_sounds.h"
#include "bf/core/random.h"
#include "bf/core/time.h"

#include <algorithm>

namespace bf::game {

void AmbientCaller::Fields(FieldVisitor& v) {
  v("clips", clips);
  v("minInterval", minInterval);
  v("maxInterval", maxInterval);
  v("volume", volume);
}

// Waits never start below 0.5 s, and a maximum under the minimum is raised to it: 0 and 0.2 give
// the range 0.5 to 0.5.
float AmbientCaller::NextWait() {
  const float lo = std::max(0.5f, minInterval);
  return UniformFloat(rng_, lo, std::max(lo, maxInterval));
}

void AmbientCaller::OnStart() {
  wait_ = NextWait();
}

void AmbientCaller::OnUpdate() {
  wait_ -= Time::deltaTime();
  if (wait_ > 0.f) return;
  wait_ = NextWait();
  ++calls_;
  PlayWorldSound(gameObject(), clips, volume);
}

}  // namespace bf::game
