#pragma once
// The controls menu, opened from the settings: each action of the hero with its keyboard key and
// its pad button. Pressing one of them (mouse, Return or pad A) waits for the next key or pad
// button and binds it, unless another action or the game itself has it (the menu says which);
// Escape cancels the wait. "Reset" brings back the defaults; the back key or "Close" return to the
// settings, which stay open.
#include "bf/core/component.h"
#include "bf/ui/text.h"
#include "flow/back_key.h"

#include <string>

namespace bf::game {

class ControlsMenu : public Component, public BackKeyTaker {
 public:
  Ref<ui::Text> message;  // what the menu has to say: a conflict, "Press a key"

  void Fields(FieldVisitor& v) override;
  void OnStart() override { Show(); }
  void OnDisable() override;
  void OnUpdate() override;

  // "Key:<Action>" or "Pad:<Action>" waits for a binding; "Reset" restores every default; "Close".
  void OnControlsPress(const std::string& ID);
  void Show();

  // True while a controls menu waits for a key: menus do not move their focus meanwhile.
  static bool Capturing() { return capturing_ != nullptr; }
  // Drawn over the settings, it takes the back key: to close, or to let go of the release of an
  // Escape that cancelled a wait (the settings below stay open either way).
  [[nodiscard]] bool WantsBackKey() const override { return true; }
  void OnBackKey() override;

 private:
  void Capture();
  void EndCapture(std::string text);

  std::string action_;  // the action waiting for an input, empty when none
  bool pad_ = false;
  long captureFrame_ = -1;
  bool swallowBack_ = false;  // the back key that ended a wait is not also a "close"
  static inline const ControlsMenu* capturing_ = nullptr;
};

}  // namespace bf::game
