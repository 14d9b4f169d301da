#pragma once
// Tells the player, once a run, that their progress could not be written: a banner across the top
// of the screen (menus and levels alike) that fades out by itself and never blocks a press.
#include "bf/core/component.h"
#include "bf/core/session.h"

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
  static bool shown() { return Shown().shown; }

 private:
  // Once a run: the session remembers it.
  struct ShownOnce {
    bool shown = false;
  };
  static ShownOnce& Shown() { return Session::Get<ShownOnce>(); }
  float age_ = 0.f;
};

}  // namespace bf::game
