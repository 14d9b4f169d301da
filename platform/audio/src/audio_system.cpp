/*
 * Ties the mixer to the scene: a system run at the end of each frame hands the mixer the place and
 * axes of the chosen ears and then moves it on, while a separate call enters the audio components
 * in the class registry.
 */
#include "bf/audio/audio_system.h"

#include "bf/audio/audio_listener.h"
#include "bf/audio/audio_source.h"
#include "bf/core/class_registry.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/transform.h"
#include "bf/core/world.h"

namespace bf::audio {

void InstallAudio(World& world) {
  world.AddSystem(Phase::EndOfFrame, [&world] {
    Mixer& mixer = Mixer::Get();
    // The ears: the first active AudioListener, else the main camera.
    const Transform* ears = nullptr;
    if (auto* listener = world.FindObjectOfType<AudioListener>(); listener && listener->enabled())
      ears = &listener->transform();
    else if (GameObject* camera = world.FindWithTag("MainCamera"))
      ears = &camera->transform();
    // With no ears in the scene the listener keeps its last place, and the mixer still advances
    // below.
    if (ears) mixer.SetListener(ears->position(), ears->forward(), ears->up());
    mixer.Advance(Time::unscaledDeltaTime());
  });
}

void RegisterAudioComponents() {
  auto& r = ClassRegistry::Get();
  r.Register<AudioSource>("AudioSource")
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
  r.Register<AudioListener>("AudioListener");
}

}  // namespace bf::audio
