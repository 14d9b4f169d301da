#pragma once
// A sound player on a scene object. Its fields are scene data; the methods act at once. A flat source
// (spatial false) is heard the same everywhere: music and the interface. A spatial one sits at its
// object and fades with the distance to the listener: steps, blows, animals (mono clips).
// Muting keeps the source playing silently, in its place; a one-shot started while muted is silent
// for as long as the mute lasts.
#include "bf/audio/mixer.h"
#include "bf/core/component.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace bf::audio {

inline std::span<const std::string_view> EnumNames(Group*) {
  static constexpr std::array<std::string_view, kGroupCount> kNames = {"Music", "Effects", "World"};
  return kNames;
}

class AudioSource : public Component {
 public:
  std::string clip;          // clip name (see clip_library.h); empty: none
  bool playOnAwake = false;  // starts its clip at its first frame, and again each time it is enabled
  bool loop = false;
  bool mute = false;
  float volume = 1.f;  // 0..1
  Group group = Group::Effects;
  bool spatial = false;
  float minDistance = 1.f;   // metres
  float maxDistance = 40.f;  // metres

  AudioSource();
  ~AudioSource() override;

  void Fields(FieldVisitor& v) override;
  // A clip name that leads out of the assets folder or names no file is an asset problem.
  void CheckBindings(BindingReport& report) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnRemove() override;

  // Changes the clip (stopping the old one). Unknown names are reported and leave the source silent.
  void SetClip(const std::string& name);
  // Plays the clip from its start.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever this source plays, at `volumeScale` of its volume and `pitch`
  // times its speed (see Mixer::PlayOneShot).
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.f, float pitch = 1.f);
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f, float pitch = 1.f);
  void SetMute(bool muted);
  void SetVolume(float v);
  void SetLoop(bool looping);

  bool isPlaying() const;
  int oneShotsPlaying() const;
  // Seconds into the clip.
  double time() const;
  VoiceId voice() const { return voice_; }

  // Pushes the fields and the object's position to the mixer (the audio system does this each frame).
  void Sync();

 private:
  void LoadClipIfChanged();
  VoiceId voice_ = 0;
  std::string loadedClip_;
  bool started_ = false;
};

}  // namespace bf::audio
