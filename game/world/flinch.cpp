#include "world/flinch.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "world/scene_bridge.h"

#include <algorithm>

namespace bf::game {

void Flinch::Hit(GameObject& character, const glm::vec3& from) {
  Flinch* flinch = character.GetComponent<Flinch>();
  if (!flinch) flinch = character.AddComponent<Flinch>();
  flinch->Start(from);
}

void Flinch::Start(const glm::vec3& from) {
  glm::vec3 away = transform().position() - from;
  away.y = 0.f;
  // A blow from straight above or from inside the body pushes backwards.
  if (glm::length(away) < 1e-3f) away = -transform().forward();
  away.y = 0.f;
  if (glm::length(away) < 1e-3f) return;
  away_ = glm::normalize(away);
  left_ = seconds;
}

Transform* Flinch::Body() const {
  return transform().Find("Body");
}

void Flinch::OnUpdate() {
  if (Transform* body = Body(); body && applied_ != glm::quat(1.f, 0.f, 0.f, 0.f)) {
    body->SetLocalRotation(glm::inverse(applied_) * body->localRotation());
    applied_ = glm::quat(1.f, 0.f, 0.f, 0.f);
  }
  if (left_ <= 0.f || seconds <= 0.f) return;
  const float dt = std::min(Time::deltaTime(), left_);
  if (dt <= 0.f) return;
  // Eases out: the push is fastest at the blow and spends exactly `knockBack` metres.
  const float u0 = 1.f - left_ / seconds;
  left_ -= dt;
  const float u1 = 1.f - std::max(left_, 0.f) / seconds;
  const float share = (2.f * u1 - u1 * u1) - (2.f * u0 - u0 * u0);
  scene::MoveBy(gameObject(), away_ * knockBack * share);
}

void Flinch::OnLateUpdate() {
  if (left_ <= 0.f || seconds <= 0.f) return;
  Transform* body = Body();
  if (!body) return;
  // The body's top tips towards the push: about the axis up x away, in the character's own frame.
  const glm::vec3 awayLocal = transform().InverseTransformDirection(away_);
  const glm::vec3 axis = glm::cross(glm::vec3(0.f, 1.f, 0.f), awayLocal);
  if (glm::length(axis) < 1e-4f) return;
  const float u = left_ / seconds;  // 1 at the blow, 0 when upright again
  applied_ = glm::angleAxis(glm::radians(swayDegrees) * u * u, glm::normalize(axis));
  body->SetLocalRotation(applied_ * body->localRotation());
}

}  // namespace bf::game
