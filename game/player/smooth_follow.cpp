/*
 * Places a camera behind a target once per frame, after the ordinary updates. The camera's own
 * transform holds the easing state: each frame starts from the yaw and height left by the last
 * one. The view switches work by changing the target and the yaw rate that the next late update
 * reads.
 */
#include "player/smooth_follow.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"

#include <algorithm>
#include <cmath>

namespace bf::game {

void SmoothFollow::Fields(FieldVisitor& v) {
  v("target", target);
  v("distance", distance);
  v("height", height);
  v("RotationY", RotationY);
  v("rotationDamping", rotationDamping);
  v("heightDamping", heightDamping);
  v("Free", Free);
  v("firstPerson", firstPerson);
  v("thirdPerson", thirdPerson);
  v("cameraFailTransform", cameraFailTransform);
}

// Beyond a full turn the offset resets: 400 gives 0. Otherwise it jumps to the opposite limit: 200
// gives -180 and -200 gives 180.
float NormaliseRotationY(float d) {
  if (d > 360.f || d < -360.f) return 0.f;
  if (d > 180.f) return -180.f;
  if (d < -180.f) return 180.f;
  return d;
}

namespace {
// Interpolates angles the shorter way round, in degrees.
float LerpAngle(float from, float to, float t) {
  // From 350 to 10 the raw difference is -340, which becomes +20, so the turn passes through 360
  // instead of going back.
  float delta = std::fmod(to - from, 360.f);
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  return from + delta * std::clamp(t, 0.f, 1.f);
}
}  // namespace

void SmoothFollow::OnLateUpdate() {
  GameObject* t = target.Get();
  if (!t) return;
  RotationY = NormaliseRotationY(RotationY);
  // The target check above comes first, so even the parked pose needs a target.
  if (Free) {
    if (GameObject* pose = cameraFailTransform.Get()) {
      transform().SetPosition(pose->transform().position());
      transform().SetRotation(pose->transform().rotation());
    }
    return;
  }
  const glm::vec3 targetPosition = t->transform().position();
  const float targetYaw = t->transform().eulerAngles().y;
  const float dt = Time::deltaTime();
  // At a rate of 3 and a frame of 0.02 s, 6% of the remaining angle is covered; a rate of 0 keeps
  // the present yaw.
  const float yaw = LerpAngle(transform().eulerAngles().y, targetYaw + RotationY, rotationDamping * dt);
  const float y = std::lerp(transform().position().y, targetPosition.y + height,
                            std::clamp(heightDamping * dt, 0.f, 1.f));
  const float radians = glm::radians(yaw);
  // Yaw 0 puts the camera at -z from the target, yaw 90 at -x.
  glm::vec3 p = targetPosition - glm::vec3(std::sin(radians), 0.f, std::cos(radians)) * distance;
  p.y = y;
  transform().SetPosition(p);
  transform().LookAt(targetPosition);
}

void SmoothFollow::FirstPerson() {
  rotationDamping = 15.f;
  if (GameObject* far = thirdPerson.Get()) far->SetActive(false);
  if (GameObject* near = firstPerson.Get()) {
    near->SetActive(true);
    target = firstPerson;
  }
}

void SmoothFollow::ThirdPerson() {
  rotationDamping = 0.f;
  if (GameObject* far = thirdPerson.Get()) {
    far->SetActive(true);
    target = thirdPerson;
  }
  if (GameObject* near = firstPerson.Get()) near->SetActive(false);
}

void SmoothFollow::HeightChange(bool Change) {
  height += Change ? 0.3f : -0.3f;
}
void SmoothFollow::DistanceChange(bool Change) {
  distance += Change ? 0.3f : -0.3f;
}

}  // namespace bf::game
