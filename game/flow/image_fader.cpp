#include "flow/image_fader.h"

#include "bf/core/time.h"

#include <algorithm>

namespace bf::game {

void ImageFader::OnStart() {
  StartRoutine(Fade());
}

// Each fade takes the second that the following wait lasts, so the image is fully opaque and fully
// transparent once every two seconds of game time; a paused game holds it.
Routine ImageFader::Fade() {
  for (;;) {
    for (const float target : {1.f, 0.f}) {
      const float start = img ? img->color.w : target;
      for (float t = 0.f; t < 1.f;) {
        co_await NextFrame{};
        t = std::min(1.f, t + Time::deltaTime());
        if (ui::Image* i = img.Get()) i->color.w = start + (target - start) * t;
      }
    }
  }
}

}  // namespace bf::game
