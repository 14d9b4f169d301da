#pragma once
// On a level button's padlock: a press on a level that cannot be opened yet says why, in the map's
// hint line for a few seconds, instead of nothing happening. While the level's button can be
// pressed (open, or the next level with its unlock offer) the padlock lets the press through.
#include "bf/core/component.h"
#include "bf/core/session.h"
#include "bf/ui/pointer_handler.h"

namespace bf::game {

class LockedLevelHint : public Component, public ui::PointerHandler {
 public:
  int level = 0;   // the 0-based level index of the button
  ObjectRef hint;  // the map's hint line: its first Text shows the message

  void Fields(FieldVisitor& v) override {
    v("level", level);
    v("hint", hint);
  }
  bool HandlesPress() const override;
  void OnClick(const ui::PointerEvent&) override;
  void OnUpdate() override;

  // The message for a locked level index.
  static std::string Message(int level);
  static constexpr float kShownSeconds = 2.5f;

 private:
  struct Shown {
    double hideAt = 0.0;
  };
  // One hint line: the last message shown sets its end (the session's).
  static inline double& hideAt_ = Session::Get<Shown>().hideAt;
};

}  // namespace bf::game
