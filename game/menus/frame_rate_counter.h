#pragma once
// The frame-rate counter of the settings: frames per second of real time, averaged over half a
// second, in the top right corner above every menu, shown while the setting is on. Survives scene
// loads; created with the main menu.
#include "bf/ui/text.h"
#include "flow/singleton_base.h"

namespace bf::game {

class FrameRateCounter : public SingeltonBase<FrameRateCounter> {
 public:
  void Awake() override;
  void OnUpdate() override;

  // The figure last shown (0 before the first half second).
  int framesPerSecond() const { return shown_; }

  static constexpr float kAveragingSeconds = 0.5f;

 private:
  Ref<ui::Text> label_;
  float seconds_ = 0.f;
  int frames_ = 0;
  int shown_ = 0;
};

}  // namespace bf::game
