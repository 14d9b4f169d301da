#pragma once
// The ears of the scene: spatial sources are heard from the first active AudioListener, usually on the
// camera. Without one, the listener stays where it last was.
#include "bf/core/component.h"

namespace bf::audio {

class AudioListener : public Component {};

}  // namespace bf::audio
