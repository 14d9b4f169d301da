#pragma once
// The start-up's sound: one clip from the splash's first frame, made in step with the emblem's second
// and the splash clip (tools/sounds/make_sounds.py, "splash"). It plays at the effects' volume and only
// with the Sound switch on, read straight from the save: the progress itself is loaded later, by the
// game manager in the main menu. It outlives the splash scene by a short fade, so a skipped clip does
// not cut it off with a click when the main menu takes over.
#include "bf/audio/audio_source.h"
#include "bf/core/component.h"

#include <string>

namespace bf::game {

class SplashSound : public Component {
 public:
  std::string clip = "splash";
  float volume = 1.f;        // 0..1, under the effects' master
  float fadeSeconds = 0.4f;  // once the main menu is in

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<audio::AudioSource> source_;
  int startScene_ = -1;
  float fadeLeft_ = -1.f;  // seconds of the fade still to go; negative: not fading
};

}  // namespace bf::game
