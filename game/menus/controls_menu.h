#pragma once
// The controls menu, opened from the settings: each action of the hero with its keyboard key and
// its pad button. Pressing one of them (mouse, Return or pad A) waits for the next key or pad
// button and binds it, unless another action or the game itself has it (the menu says which);
// Escape cancels the wait. "Reset" brings back the defaults; the back key or "Close" return to the
// settings, which stay open.
#include "bf/core/component.h"
#include "bf/core/session.h"
#include "bf/ui/text.h"

#include <string>

namespace bf::game {

class ControlsMenu : public Component {
 public:
  Ref<ui::Text> message;  // what the menu has to say: a conflict, "Press a key"

  void Fields(FieldVisitor& v) override;
  void OnStart() override { Show(); }
  void OnEnable() override { ++open_; }
  void OnDisable() override;
  void OnUpdate() override;

  // "Key:<Action>" or "Pad:<Action>" waits for a binding; "Reset" restores every default; "Close".
  void OnControlsPress(const std::string& ID);
  void Show();

  // True while a controls menu waits for a key: menus do not move their focus meanwhile.
  static bool Capturing() { return capturing_ != nullptr; }
  // True while a controls menu is open, up to the end of the frame that closes it: the back key
  // is then the controls menu's, and the settings popup below it stays.
  static bool HoldsBackKey() { return open_ > 0; }

 private:
  void Capture();
  void EndCapture(std::string text);

  std::string action_;  // the action waiting for an input, empty when none
  bool pad_ = false;
  long captureFrame_ = -1;
  bool swallowBack_ = false;  // the back key that ended a wait is not also a "close"
  // The page waiting for an input, and how many pages are open: the session's.
  struct Open {
    const ControlsMenu* capturing = nullptr;
    int open = 0;
  };
  static inline const ControlsMenu*& capturing_ = Session::Get<Open>().capturing;
  static inline int& open_ = Session::Get<Open>().open;
};

}  // namespace bf::game
