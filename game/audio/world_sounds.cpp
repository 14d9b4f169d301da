#include "audio/world_sounds.h"

#include "audio/sound_manager.h"
#include "bf/audio/audio_source.h"
#include "bf/core/game_object.h"

namespace bf::game {

void PlayWorldSound(GameObject& at, const std::vector<std::string>& clips, float volume) {
  if (clips.empty()) return;
  audio::AudioSource* source = nullptr;
  for (audio::AudioSource* s : at.GetComponents<audio::AudioSource>())
    if (s->spatial && s->group == audio::Group::World) source = s;
  if (!source) {
    source = at.AddComponent<audio::AudioSource>();
    source->spatial = true;
    source->group = audio::Group::World;
    source->minDistance = 4.f;
    source->maxDistance = 40.f;
  }
  // Takes turns through the clips rather than drawing from the game's random numbers, which would
  // change what the level does.
  static size_t turn = 0;
  source->PlayOneShot(clips[turn++ % clips.size()], volume);
}

void PlayWorldSound(GameObject& at, const WorldSound& sound, float volume) {
  PlayWorldSound(at, sound.clips, volume);
  // Only the service that is there: a level without one (a test's) makes none for a dip.
  if (sound.duck && !sound.clips.empty() && SoundManager::HasInstance())
    SoundManager::Instance()->DuckMusic(*sound.duck);
}

}  // namespace bf::game
