#pragma once
// The ears of the scene: spatial sources are heard from the first active AudioListener, usually on the
// camera that follows the hero. Without one, from the object tagged "MainCamera"; without either, from
// where the ears last were.
#include "bf/core/component.h"

namespace bf::audio {

class AudioListener : public Component {};

}  // namespace bf::audio
