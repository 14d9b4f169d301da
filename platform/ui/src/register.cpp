/*
 * Enters the UI component classes in the class registry under string names, some with methods
 * callable by name.
 */
#include "bf/ui/register.h"

#include "bf/core/class_registry.h"
#include "bf/ui/button.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_group.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/image.h"
#include "bf/ui/joystick.h"
#include "bf/ui/rect_mask.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/scroll_rect.h"
#include "bf/ui/text.h"

namespace bf::ui {

// The names are literals, separate from the C++ identifiers: renaming a class or method in code
// leaves its registered name as it was.
void RegisterUiComponents() {
  auto& r = ClassRegistry::Get();
  // The lambda unpacks the bool from the argument variant itself, which is why the argument kind
  // is spelled out here; the other entries pass member function pointers and give no kind.
  r.Register<Canvas>("Canvas").Method("SetEnabled", ArgKind::Bool,
                                      [](Canvas& c, const MethodArg& a) { c.SetEnabled(std::get<bool>(a)); });
  r.Register<CanvasScaler>("CanvasScaler");
  r.Register<RectTransform>("RectTransform");
  r.Register<Image>("Image")
      .Method("SetSprite", &Image::SetSprite)
      .Method("SetFillAmount", &Image::SetFillAmount);
  r.Register<Text>("Text").Method("SetText", &Text::SetText);
  r.Register<CanvasGroup>("CanvasGroup")
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetInteractable", &CanvasGroup::SetInteractable)
      .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
  r.Register<Button>("Button")
      .Method("Press", &Button::Press)
      .Method("SetInteractable", &Button::SetInteractable);
  r.Register<RectMask2D>("RectMask2D");
  r.Register<ScrollRect>("ScrollRect")
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  r.Register<Joystick>("Joystick");
}

}  // namespace bf::ui
