/*
 * Plays one clip on an audio source added to its own object, and removes the whole object when the
 * clip ends or its fade runs out. OnStart either removes the object at once or records the active
 * scene; OnUpdate compares the scene with that record to decide when the fade begins.
 */
#include "audio/splash_sound.h"

#include "bf/audio/mixer.h"
#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/prefs/player_prefs.h"
#include "progress/user_prefs.h"
#include "settings/game_settings.h"

#include <algorithm>

namespace bf::game {

void SplashSound::Fields(FieldVisitor& v) {
  v("clip", clip);
  v("volume", volume);
  v("fadeSeconds", fadeSeconds);
}

void SplashSound::OnStart() {
  World& world = gameObject().world();
  if (!PlayerPrefs::GetBool("isSound", UserPrefs::isSound) || clip.empty()) {
    world.Remove(gameObject());
    return;
  }
  // The sound manager sets the masters once the menu is there; this comes first.
  audio::Mixer::Get().SetGroupVolume(audio::Group::Effects, GameSettings::effectsVolume());
  world.MarkPersistent(gameObject());
  startScene_ = world.scenes().activeSceneIndex();
  audio::AudioSource* source = gameObject().AddComponent<audio::AudioSource>();
  source->group = audio::Group::Effects;
  source->volume = volume;
  source->SetClip(clip);
  source->Play();
  source_ = Ref<audio::AudioSource>(source);
}

void SplashSound::OnUpdate() {
  audio::AudioSource* source = source_.Get();
  if (!source || !source->isPlaying()) {
    gameObject().world().Remove(gameObject());
    return;
  }
  // The negative check lets the countdown start once; without it every frame in the new scene
  // would refill it and the fade would not end.
  if (fadeLeft_ < 0.f && gameObject().world().scenes().activeSceneIndex() != startScene_)
    fadeLeft_ = fadeSeconds;
  if (fadeLeft_ < 0.f) return;
  fadeLeft_ -= Time::unscaledDeltaTime();
  // With volume 1 and fadeSeconds 0.4, 0.1 s left gives 0.25. The 1e-3 floor avoids dividing by
  // zero when fadeSeconds is 0.
  source->SetVolume(volume * std::clamp(fadeLeft_ / std::max(fadeSeconds, 1e-3f), 0.f, 1.f));
  if (fadeLeft_ <= 0.f) gameObject().world().Remove(gameObject());
}

}  // namespace bf::game
