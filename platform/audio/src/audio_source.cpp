/*
 * A component that owns one mixer voice for as long as it lives and keeps it in step with its
 * public fields. Sync copies the fields and the object's position to the voice, at every late
 * update and before anything starts. The clip is known by name: LoadClipIfChanged fetches it when
 * the name differs from the loaded one. Playing by itself waits for OnStart; after that, each
 * enabling starts the clip again.
 */
#include "bf/audio/audio_source.h"

#include "bf/audio/clip_library.h"
#include "bf/core/game_object.h"
#include "bf/core/transform.h"
#include "bf/core/world.h"

namespace bf::audio {

// The voice exists even while the mixer is closed; it gets its OpenAL source when the mixer opens.
AudioSource::AudioSource() : voice_(Mixer::Get().CreateVoice()) {}
AudioSource::~AudioSource() {
  Mixer::Get().DestroyVoice(voice_);
}

void AudioSource::Fields(FieldVisitor& v) {
  v("clip", clip);
  v("playOnAwake", playOnAwake);
  v("loop", loop);
  v("mute", mute);
  v("volume", volume);
  v("group", group);
  v("spatial", spatial);
  v("minDistance", minDistance);
  v("maxDistance", maxDistance);
}

void AudioSource::OnCreate() {
  LoadClipIfChanged();
  Sync();
}

void AudioSource::OnEnable() {
  // Before OnStart this does nothing, so the first start is not doubled. Later it restarts the
  // clip that OnDisable stopped, from its beginning.
  if (started_ && playOnAwake) Play();
}

// Starting at the first frame rather than at creation lets a duplicate that removes itself in the
// frame it was made (a second copy of a service) stay silent.
void AudioSource::OnStart() {
  started_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnLateUpdate() {
  // Picks up fields written directly and movement of the object, neither of which tells the mixer.
  Sync();
}

void AudioSource::OnDisable() {
  // Ends the clip only; one-shots already started sound to their end.
  Mixer::Get().Stop(voice_);
}
void AudioSource::OnRemove() {
  Mixer::Get().Stop(voice_);
}

void AudioSource::CheckBindings(BindingReport& report) {
  if (const AssetDatabase* assets = gameObject().world().assets())
    if (std::string problem = ClipNameProblem(clip, *assets); !problem.empty())
      report.Unknown("clip", problem);
}

void AudioSource::LoadClipIfChanged() {
  // With the name unchanged and a clip in place nothing is touched, as setting a clip stops the
  // voice. A voice without a clip asks again; for a name that failed, the library answers from its
  // cache.
  if (clip == loadedClip_ && Mixer::Get().clip(voice_)) return;
  loadedClip_ = clip;
  Mixer::Get().SetClip(voice_, FindClip(clip));
}

void AudioSource::SetClip(const std::string& name) {
  clip = name;
  // Remembering the name here keeps the next Play from loading the clip a second time.
  loadedClip_ = name;
  Mixer::Get().SetClip(voice_, FindClip(name));
}

void AudioSource::Sync() {
  VoiceSettings s;
  s.loop = loop;
  s.mute = mute;
  s.volume = volume;
  s.group = group;
  s.spatial = spatial;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.position = transform().position();
  Mixer::Get().Apply(voice_, s);
}

void AudioSource::Play() {
  LoadClipIfChanged();
  // Must come before Play: the mixer reads the stored loop setting as it fills a stream's first
  // buffers.
  Sync();
  Mixer::Get().Play(voice_);
}

void AudioSource::Stop() {
  Mixer::Get().Stop(voice_);
}
void AudioSource::Pause() {
  Mixer::Get().Pause(voice_);
}
void AudioSource::UnPause() {
  Mixer::Get().UnPause(voice_);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale, float pitch) {
  PlayOneShot(FindClip(clipName), volumeScale, pitch);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale, float pitch) {
  if (!oneShot) return;
  // The mixer places a one-shot by the voice's stored settings, so they have to be current.
  Sync();
  Mixer::Get().PlayOneShot(voice_, std::move(oneShot), volumeScale, pitch);
}

void AudioSource::SetMute(bool muted) {
  mute = muted;
  // Applied at once rather than at the next late update.
  Sync();
}

void AudioSource::SetVolume(float v) {
  volume = v;
  Sync();
}

void AudioSource::SetLoop(bool looping) {
  loop = looping;
  Sync();
}

bool AudioSource::isPlaying() const {
  return Mixer::Get().IsPlaying(voice_);
}
int AudioSource::oneShotsPlaying() const {
  return Mixer::Get().OneShotsPlaying(voice_);
}
double AudioSource::time() const {
  return Mixer::Get().Time(voice_);
}

}  // namespace bf::audio
