/*
 * Each frame applies one small turn to both position and rotation, so the object's facing follows
 * the circle it travels.
 */
#include "world/rotate_around.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"

#include <glm/gtc/quaternion.hpp>

namespace bf::game {

void RotateAround::OnUpdate() {
  const glm::quat turn =
      glm::angleAxis(glm::radians(kDegreesPerSecond * Time::deltaTime()), glm::vec3(0, 1, 0));
  Transform& t = transform();
  t.SetPosition(turn * t.position());
  t.SetRotation(turn * t.rotation());
}

}  // namespace bf::game
