#pragma once
// The start-up splash: sends the launch event and opens the main menu, after the splash clip when
// there is one, else at once behind the still splash.
#include "bf/core/component.h"

namespace bf::game {

class playMovie1 : public Component {
 public:
  ObjectRef player;  // the object carrying the splash video player; empty when there is no clip
  ObjectRef splash;  // the still splash

  void ActivateScene();
  void OnCreate() override;
  void Fields(FieldVisitor& v) override {
    v("player", player);
    v("splash", splash);
  }
};

}  // namespace bf::game
