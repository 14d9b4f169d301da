#pragma once
// Keyboard and gamepad for the HUD's fighting buttons: a named input pressed this frame presses
// the visible HUD button of the same ID, through that button, so the button's own rules hold (a
// hidden befriend button or the race level's missing attack buttons cannot be pressed by key).
// The back key (Escape, pad B or Back) and the window losing its focus pause a running level, as
// the HUD's pause button does; the pause popup then takes the back key to resume.
#include "bf/core/component.h"
#include "flow/back_key.h"

#include <functional>
#include <string>
#include <vector>

namespace bf::game {

class HudButtonKeys : public Component, public BackKeyTaker {
 public:
  // Binds the named inputs that have no binding yet to their default keys (J / K / F, pad X / Y /
  // RightShoulder); bindings made elsewhere are kept.
  static void InstallBindings();
  void OnCreate() override { InstallBindings(); }
  void OnEnable() override;
  // Presses the matching HUD button for each named input pressed this frame; pauses on a focus
  // loss.
  void OnUpdate() override;
  // The back key pauses a running level when nothing drawn over the HUD takes the key first.
  [[nodiscard]] bool WantsBackKey() const override;
  void OnBackKey() override;

  static constexpr const char* kIds[] = {"Attack", "SpecialAttack", "BecomeFriend"};
  // Whether a popup is open over the level; the menus sit beside the HUD, and the game's registration
  // connects this to them.
  static inline std::function<bool()> isPopupOpen;

 private:
  void PauseWhenAway();
  // Only a running level pauses: not its preview, not a frozen game, not under a popup.
  [[nodiscard]] bool CanPause() const;

  long enabledFrame_ = -1;    // a back key released in the frame that showed the HUD again resumed it
  long focusLossesSeen_ = 0;  // losses while the HUD was hidden (paused already) do not count
};

}  // namespace bf::game
