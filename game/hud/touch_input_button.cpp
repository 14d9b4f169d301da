/*
 * Turns a touch into a tap of the first key bound to a named input, after passing the pointer
 * event to the Button on the same object. Only the press sends input; release, enter and exit just
 * update the Button.
 */
#include "hud/touch_input_button.h"

#include "bf/core/game_object.h"
#include "bf/input/input.h"

namespace bf::game {

void TouchInputButton::OnStart() {
  button_ = Ref<ui::Button>(gameObject().GetComponent<ui::Button>());
}

void TouchInputButton::Press() {
  const std::vector<std::string>* keys = Input::Binding(input);
  if (!keys || keys->empty()) return;
  // A disabled Button blocks the tap, but an object without a Button still sends it.
  if (ui::Button* b = button_.Get(); b && !b->IsInteractable()) return;
  Input::Tap(keys->front());
}

// A jump answers the finger going down, not lifting: it is timed to what is on screen.
void TouchInputButton::OnPointerDown(const ui::PointerEvent& e) {
  if (ui::Button* b = button_.Get()) b->OnPointerDown(e);
  Press();
}

void TouchInputButton::OnPointerUp(const ui::PointerEvent& e) {
  if (ui::Button* b = button_.Get()) b->OnPointerUp(e);
}

void TouchInputButton::OnPointerEnter(const ui::PointerEvent& e) {
  if (ui::Button* b = button_.Get()) b->OnPointerEnter(e);
}

void TouchInputButton::OnPointerExit(const ui::PointerEvent& e) {
  if (ui::Button* b = button_.Get()) b->OnPointerExit(e);
}

}  // namespace bf::game
