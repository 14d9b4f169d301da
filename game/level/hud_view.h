#pragma once
// What the level and the characters show on the HUD. The HUD sits above them and implements this,
// so that they never name its class; the level's hub finds it on its gameplayUI object.
#include <string>

namespace bf::game {

class HudView {
 public:
  // Shows the level's remaining quest count.
  virtual void SetQuestCount() = 0;
  // Redraws the health bar from the hub's hero health.
  virtual void SetPlayerHealthBar() = 0;
  // Shows `t` in the message box for 3 seconds.
  virtual void SetRandomPopup(std::string t) = 0;
  // The hit flash.
  virtual void ShowHitEffect() = 0;
  // Starts draining the special attack's refill bar.
  virtual void SpecialAttackTimer() = 0;
  // Shows or hides the befriend button.
  virtual void BecomeFriendToggle(bool value) = 0;

 protected:
  ~HudView() = default;
};

}  // namespace bf::game
