#pragma once
// Tells the player, once a run, that their progress could not be written: a banner across the top
// of the screen (menus and levels alike) that fades out by itself and never blocks a press.
#include "bf/core/component.h"

namespace bf {
class World;
}

namespace bf::game {

class SaveProblemNotice : public Component {
 public:
  static constexpr const char* kTemplate = "SaveProblem";
  static constexpr float kShownSeconds = 6.f;
  static constexpr float kFadeSeconds = 0.6f;

  void OnUpdate() override;

  // Watches the save file from then on: the first failed write of the run shows the banner.
  static void Install(World& world);
  // Forgets that the banner was shown (tests, between runs in one process).
  static void Reset() { shown_ = false; }
  static bool shown() { return shown_; }

 private:
  float age_ = 0.f;
  static inline bool shown_ = false;
};

}  // namespace bf::game
