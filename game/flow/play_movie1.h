#pragma once
// The start-up splash with a video player in the scene: sends the launch event and opens the main
// menu when the player's clip has played to its end; with no clip, at once behind the still splash.
// The player starts by itself (playOnAwake); a clip that cannot be played counts as no clip.
#include "bf/core/component.h"

namespace bf::game {

class playMovie1 : public Component {
 public:
  ObjectRef player;  // the object carrying the splash's VideoPlayer
  ObjectRef splash;  // the still splash

  void ActivateScene();
  void OnCreate() override;
  void OnUpdate() override;
  void Fields(FieldVisitor& v) override {
    v("player", player);
    v("splash", splash);
  }

 private:
  void ShowStillAndOpenMenu();
  bool waiting_ = false;  // for the clip's end
  bool opened_ = false;
};

}  // namespace bf::game
