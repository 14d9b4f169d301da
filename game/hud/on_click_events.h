#pragma once
// A HUD button's game action, chosen by its ID ("Attack", "SpecialAttack", "BecomeFriend",
// "Store"). It acts when the pointer that pressed the button is lifted, wherever that happens, and
// forwards the pointer to the Button beside it so the button still shows its pressed tint.
#include "bf/core/component.h"
#include "bf/ui/button.h"
#include "bf/ui/pointer_handler.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bf::game {

class OnClickEvents : public Component, public ui::PointerHandler, public ui::ButtonNameProvider {
 public:
  std::string buttonName;
  // The IDs that CustomClick understands; any other buttonName is an asset problem.
  static constexpr std::array<std::string_view, 4> kButtonIds = {"Attack", "SpecialAttack", "BecomeFriend",
                                                                 "Store"};

  void Fields(FieldVisitor& v) override { v("buttonName", buttonName); }
  void CheckBindings(BindingReport& report) override;
  void OnStart() override;
  // The befriend button animates in each time it is shown.
  void OnEnable() override;

  // Runs the action of buttonName.
  void CustomClick();

  void OnPointerDown(const ui::PointerEvent& e) override;
  void OnPointerUp(const ui::PointerEvent& e) override;
  void OnPointerEnter(const ui::PointerEvent& e) override;
  void OnPointerExit(const ui::PointerEvent& e) override;
  std::vector<std::string> ButtonNames() const override { return {buttonName}; }

 private:
  ui::Button* button() const { return button_.Get(); }
  Ref<ui::Button> button_;
};

}  // namespace bf::game
