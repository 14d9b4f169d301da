#include "audio/world_sounds.h"

#include "audio/sound_manager.h"
#include "bf/audio/audio_source.h"
#include "bf/core/game_object.h"

#include <cmath>

namespace bf::game {

namespace {

audio::AudioSource& WorldSource(GameObject& at) {
  for (audio::AudioSource* s : at.GetComponents<audio::AudioSource>())
    if (s->spatial && s->group == audio::Group::World) return *s;
  audio::AudioSource* source = at.AddComponent<audio::AudioSource>();
  source->spatial = true;
  source->group = audio::Group::World;
  source->minDistance = 4.f;
  source->maxDistance = 40.f;
  return *source;
}

// Takes turns through the clips rather than drawing from the game's random numbers, which would
// change what the level does.
unsigned NextTurn() {
  static unsigned turn = 0;
  return turn++;
}

}  // namespace

float SoundSequence(unsigned n) {
  // The golden ratio's fractional steps: every stretch of the sequence covers [0, 1) evenly.
  const double v = static_cast<double>(n) * 0.6180339887498949;
  return static_cast<float>(v - std::floor(v));
}

namespace {

void PlayVaried(GameObject& at, const std::vector<std::string>& clips, float volume,
                const SoundVariation& variation) {
  if (clips.empty()) return;
  const unsigned turn = NextTurn();
  const float pitchDraw = SoundSequence(2 * turn) * 2.f - 1.f;  // -1..1
  const float volumeDraw = SoundSequence(2 * turn + 1);         // 0..1
  const float pitch = variation.pitch * (1.f + variation.pitchSpread * pitchDraw);
  const float scale = volume * (1.f - variation.volumeSpread * volumeDraw);
  WorldSource(at).PlayOneShot(clips[turn % clips.size()], scale, pitch);
}

}  // namespace

void PlayWorldSound(GameObject& at, const std::vector<std::string>& clips, float volume) {
  PlayVaried(at, clips, volume, SoundVariation{});
}

void PlayWorldSound(GameObject& at, const WorldSound& sound, float volume) {
  PlayWorldSound(at, sound, volume, SoundVariation{});
}

void PlayWorldSound(GameObject& at, const WorldSound& sound, float volume, const SoundVariation& variation) {
  PlayVaried(at, sound.clips, volume, variation);
  // Only the service that is there: a level without one (a test's) makes none for a dip.
  if (sound.duck && !sound.clips.empty() && SoundManager::HasInstance())
    SoundManager::Instance()->DuckMusic(*sound.duck);
}

}  // namespace bf::game
