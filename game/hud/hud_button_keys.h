#pragma once
// Keyboard and gamepad for the HUD's fighting buttons: a named input pressed this frame presses
// the visible HUD button of the same ID, through that button, so the button's own rules hold (a
// hidden befriend button or the race level's missing attack buttons cannot be pressed by key).
#include "bf/core/component.h"

#include <string>
#include <vector>

namespace bf::game {

class HudButtonKeys : public Component {
 public:
  // Binds the named inputs that have no binding yet to their default keys (J / K / F, pad X / Y /
  // RightShoulder); bindings made elsewhere are kept.
  static void InstallBindings();
  void OnCreate() override { InstallBindings(); }
  // Presses the matching HUD button for each named input pressed this frame.
  void OnUpdate() override;

  static constexpr const char* kIds[] = {"Attack", "SpecialAttack", "BecomeFriend"};
};

}  // namespace bf::game
