#pragma once
// A HUD button that stands for a named input ("Jump"): a touch on it presses that input just as
// its first bound key would, so the hero's own input rules decide what happens. It forwards the
// pointer to the Button beside it so the button shows its pressed tint.
#include "bf/core/component.h"
#include "bf/ui/button.h"
#include "bf/ui/pointer_handler.h"

#include <string>
#include <vector>

namespace bf::game {

class TouchInputButton : public Component, public ui::PointerHandler, public ui::ButtonNameProvider {
 public:
  std::string input = "Jump";

  void Fields(FieldVisitor& v) override { v("input", input); }
  void OnStart() override;

  // Presses the input for one frame; nothing when it has no key bound.
  void Press();

  void OnPointerDown(const ui::PointerEvent& e) override;
  void OnPointerUp(const ui::PointerEvent& e) override;
  void OnPointerEnter(const ui::PointerEvent& e) override;
  void OnPointerExit(const ui::PointerEvent& e) override;
  std::vector<std::string> ButtonNames() const override { return {input}; }

 private:
  Ref<ui::Button> button_;
};

}  // namespace bf::game
