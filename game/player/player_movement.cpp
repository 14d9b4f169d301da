#include "player/player_movement.h"

#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/core/time.h"
#include "bf/input/input.h"
#include "player/player_camera.h"
#include "world/scene_bridge.h"

#include <glm/glm.hpp>

namespace bf::game {

void PlayerMovement::Fields(FieldVisitor& v) {
  v("RunInput", RunInput);
  v("JumpInput", JumpInput);
  v("walkSpeed", walkSpeed);
  v("runSpeed", runSpeed);
  v("JumpForce", JumpForce);
  v("FootstepSounds", FootstepSounds);
  v("JumpSounds", JumpSounds);
  v("LandSounds", LandSounds);
  v("landEffect", landEffect);
  v("dynamicJoystick", dynamicJoystick);
}

void PlayerMovement::OnStart() {
  // The hero's own source: placed at the hero, so its steps come from where it walks.
  audio::AudioSource* source = gameObject().AddComponent<audio::AudioSource>();
  source->spatial = true;
  source->group = audio::Group::World;
  source->minDistance = 6.f;  // the follow camera sits a few metres away: steps at full volume
  audioSource_ = Ref<audio::AudioSource>(source);
}

void PlayerMovement::OnLateUpdate() {
  if (stopMovement) return;
  GameObject& self = gameObject();
  const ui::Joystick* stick = scene::FindStick(gameObject().world(), dynamicJoystick);
  // The stick as the view reads it: along the screen in third person (see PlayerCamera).
  glm::vec2 pushed = stick ? glm::vec2(stick->Horizontal(), stick->Vertical()) : glm::vec2(0.f);
  if (const PlayerCamera* view = gameObject().GetComponentInChildren<PlayerCamera>())
    pushed = view->HeroStick(pushed);
  const float h = pushed.x;
  const float v = pushed.y;
  glm::vec3 move(0.f);
  if (scene::IsGrounded(self)) {
    // Flatten the facing so a tilted hero never walks into the ground or the sky.
    glm::vec3 forward = transform().forward();
    glm::vec3 right = transform().right();
    forward.y = right.y = 0.f;
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    move = forward * v + right * h;
  }
  const float speed = Input::GetButton(RunInput) ? runSpeed : walkSpeed;
  // A diagonal deflection must not be faster than a straight one.
  const float length = glm::length(move);
  if (length > 1.f) move /= length;
  scene::SimpleMove(self, move * speed);  // every frame, so an idle hero still falls
  if (scene::IsGrounded(self) && Input::GetButtonDown(JumpInput)) StartRoutine(PerformJumpRoutine());
}

Routine PlayerMovement::PerformJumpRoutine() {
  ++jumpsRunning_;
  if (audioSource_) PlayOneOf(JumpSounds);
  float j = JumpForce;
  for (;;) {
    scene::MoveBy(gameObject(), glm::vec3(0.f, 1.f, 0.f) * j * Time::deltaTime());
    j -= Time::deltaTime();
    co_await NextFrame{};
    if (scene::IsGrounded(gameObject())) {
      if (audioSource_) PlayOneOf(LandSounds);
      if (GameObject* dust = landEffect.Get()) scene::RestartEffect(*dust, transform().position());
      break;
    }
  }
  --jumpsRunning_;
}

void PlayerMovement::FootStepSoundAnimationEvent() {
  volume_ = 0.3f;  // stays for every later clip of this source
  if (audio::AudioSource* source = audioSource_.Get()) source->SetVolume(volume_);
  PlayOneOf(FootstepSounds);
}

void PlayerMovement::PlayOneOf(const std::vector<std::string>& clips) {
  if (clips.empty()) return;  // a missing clip list must not disturb the movement
  lastClip_ = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
  ++clipsPlayed_;
  if (audio::AudioSource* source = audioSource_.Get()) source->PlayOneShot(lastClip_);
}

}  // namespace bf::game
