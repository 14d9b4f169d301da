/*
 * Enters the component in the class registry in one chain, both methods attached to its entry.
 */
#include "bf/video/register.h"

#include "bf/core/class_registry.h"
#include "bf/video/video_player.h"

namespace bf::video {

void RegisterVideoComponents() {
  ClassRegistry::Get()
      .Register<VideoPlayer>("VideoPlayer")
      .Method("Play", &VideoPlayer::Play)
      .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace bf::video
