#pragma once
// Walks the hero under the on-screen stick, relative to its own facing; applies gravity every frame,
// runs the jump and plays footstep, jump and landing clips. Sits on the hero's root with the capsule.
#include "bf/audio/audio_source.h"
#include "bf/core/component.h"
#include "bf/ui/joystick.h"

#include <string>
#include <vector>

namespace bf::game {

class PlayerMovement : public Component {
 public:
  std::string RunInput = "Run";             // engine button held for the run speed
  std::string JumpInput = "Jump";           // engine button that starts a jump
  float walkSpeed = 3.5f;                   // m/s; raised for a while by fruit on the race
  float runSpeed = 6.f;                     // m/s
  float JumpForce = 5.f;                    // initial upward speed of a jump, m/s
  std::vector<std::string> FootstepSounds;  // clip names, one picked at random per step
  std::vector<std::string> JumpSounds;
  std::vector<std::string> LandSounds;
  ObjectRef landEffect;  // a one-shot puff of dust restarted at the hero's feet on landing; optional
  Ref<ui::Joystick> dynamicJoystick;
  bool stopMovement = false;  // while true the per-frame movement is skipped (actions play)

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnLateUpdate() override;

  // Plays one footstep at volume 0.3 (raised by the walk and run clips at each foot contact).
  void FootStepSoundAnimationEvent();

  // The audio source: its volume, the last clip it played and how many it played.
  float audioVolume() const { return volume_; }
  const std::string& lastClip() const { return lastClip_; }
  int clipsPlayed() const { return clipsPlayed_; }
  int jumpsRunning() const { return jumpsRunning_; }

 private:
  Routine PerformJumpRoutine();
  void PlayOneOf(const std::vector<std::string>& clips);

  Ref<audio::AudioSource> audioSource_;  // added at start
  float volume_ = 1.f;
  std::string lastClip_;
  int clipsPlayed_ = 0;
  int jumpsRunning_ = 0;
};

}  // namespace bf::game
