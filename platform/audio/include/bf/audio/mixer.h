#pragma once
// The program's sound mixer, on OpenAL Soft. One per process; every AudioSource plays through it.
//
// Backends:
//   Device   what a player hears: the system's default sound device. When none opens, the mixer
//            says so in one log line and runs as Null.
//   Null     no device: OpenAL's loopback device mixes each frame's samples and drops them, so
//            playback positions, streams and "is playing" behave exactly as with a device.
//   Capture  like Null, but every mixed sample is written to a WAV file (16-bit stereo).
//   Silent   no OpenAL at all: each voice and one-shot keeps a clock of its own, so "is playing",
//            positions and endings behave as with Null, for runs where nobody listens (headless).
//            An OpenAL context and its mixer cost megabytes; a clock costs nothing.
// Null, Capture and Silent are frame-locked: Advance(seconds) mixes (or counts) exactly that much
// sound, so a headless run's capture matches its game time sample for sample. When OpenAL cannot
// start at all the mixer runs as Silent. With the mixer closed (before Open, after Close) voices keep
// their state, nothing sounds, and only a loop is known to go on playing.
//
// Main thread only. Volumes are linear gains (1 = as recorded).
#include "bf/audio/audio_clip.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bf::audio {

enum class Backend { Device, Null, Capture, Silent };

// Which master volume a voice follows. Music: the music tracks. Effects: interface and game sounds.
// World: sounds placed in the level (steps, blows, animals, weather).
enum class Group { Music = 0, Effects = 1, World = 2 };
inline constexpr int kGroupCount = 3;

struct MixerConfig {
  Backend backend = Backend::Null;
  std::string captureFile;  // Capture: the WAV to write
  int sampleRate = 44100;   // of the mix (Null and Capture)
};

using VoiceId = uint32_t;  // 0 is no voice

struct VoiceSettings {
  bool loop = false;
  bool mute = false;   // plays on silently, keeping its place
  float volume = 1.f;  // 0..1
  Group group = Group::Effects;
  bool spatial = false;      // placed in the world (mono clips only), else heard flat (music, interface)
  float minDistance = 1.f;   // metres at full volume
  float maxDistance = 40.f;  // metres beyond which it fades no further
  glm::vec3 position{0.f};
};

class Mixer {
 public:
  static Mixer& Get();

  // Starts the mixer. Returns false only when a capture cannot be made (with `error`); a missing
  // device falls back to Null, and no OpenAL at all to Silent. Reopening closes first.
  bool Open(const MixerConfig& config, std::string* error = nullptr);
  // Stops every voice, finishes the capture file, releases OpenAL. Voices stay valid (silent).
  void Close();
  bool isOpen() const;
  Backend backend() const;
  int sampleRate() const;

  // ---- voices (one per AudioSource) -----------------------------------------------------------------------
  VoiceId CreateVoice();
  void DestroyVoice(VoiceId voice);
  // Replaces the voice's clip; stops what it was playing (not its one-shots).
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> clip(VoiceId voice) const;
  void Apply(VoiceId voice, const VoiceSettings& settings);
  // Plays the clip from its start (restarts it when playing). No clip: nothing.
  void Play(VoiceId voice);
  void Stop(VoiceId voice);
  void Pause(VoiceId voice);
  void UnPause(VoiceId voice);
  // Plays `clip` once over whatever the voice plays, with the voice's settings times `volumeScale`,
  // at `pitch` times its speed (0.25..4; 1.1 is a little higher and a tenth shorter).
  // It follows the voice's mute and volume while it lasts; Stop does not end it.
  void PlayOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f,
                   float pitch = 1.f);
  // The voice's own clip is playing (paused counts as not playing). One-shots do not count.
  bool IsPlaying(VoiceId voice) const;
  // How many of the voice's one-shots are still sounding.
  int OneShotsPlaying(VoiceId voice) const;
  // Seconds into the clip (its place, which a mute does not lose).
  double Time(VoiceId voice) const;

  // ---- listener and masters
  // --------------------------------------------------------------------------------
  void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);
  // Master volume of a group, 0..1 (the settings' music and effects sliders).
  void SetGroupVolume(Group group, float volume);
  float groupVolume(Group group) const;
  // Silences or restores a group as a whole; voices keep playing.
  void SetGroupMuted(Group group, bool muted);
  bool groupMuted(Group group) const;
  // Everything silent at once (the window lost focus, the game is in the background); voices keep playing.
  void SetAllMuted(bool muted);
  bool allMuted() const;
  // Holds every voice where it is, or lets them go on.
  void SetAllPaused(bool paused);
  bool allPaused() const;

  // ---- the frame
  // ------------------------------------------------------------------------------------------- Refills
  // streams and, for Null and Capture, mixes `seconds` of sound (fractions carry over).
  void Advance(double seconds);
  // Null and Capture: mixes `frames` sample frames now and returns them (interleaved stereo floats). For
  // tests; a capture file gets them too. Empty with a device, Silent or closed.
  std::vector<float> Render(int frames);
  // Sample frames mixed so far (Null, Capture and Silent).
  int64_t framesMixed() const;

  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();

 private:
  Mixer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bf::audio
