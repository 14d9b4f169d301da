#pragma once
// Hooks the mixer into a world's frame: after the render step it pushes every live AudioSource's
// settings and position and the listener's pose to the mixer, then advances the mixer by the frame's
// unscaled time (sound goes on through a pause of the game, as menus play over it).
#include "bf/audio/mixer.h"

namespace bf {
class World;
}

namespace bf::audio {

// Registers the world's audio step. The mixer itself is opened once per program (Mixer::Get().Open).
void InstallAudio(World& world);
// Registers AudioSource and AudioListener with the class registry.
void RegisterAudioComponents();

}  // namespace bf::audio
