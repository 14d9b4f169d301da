#pragma once
// How scripts and tests press buttons: find them by an ID, then tap their centre through the
// EventSystem, so the press goes through the same hit test as a person's finger.
#include "bf/ui/button.h"
#include "bf/ui/rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace bf {
class World;
}  // namespace bf

namespace bf::ui {

// Every ID a button answers to: its object's name, the method of each bound call, each string
// argument, "Method:N" for an int argument N, and the names of ButtonNameProvider components on
// its object.
std::vector<std::string> ButtonIds(const Button& button);
// Buttons that answer to `id` (or whose object path is `id` or ends in "/" + `id`, when `id` holds a
// '/', so that "RateUs/Card/Later" picks one of several "Later" buttons) and can be pressed now: active,
// enabled, interactable (also through CanvasGroups) and under visible canvases. In creation order.
std::vector<Button*> FindButtonsAnsweringTo(World& world, std::string_view id);
// Queues a tap at the centre of the visible part of the button's rectangle (fresh layout). False
// when none of it is visible or the UI is not installed.
bool PressButtonAt(World& world, const Button& button);
// Presses the one button answering to `id`. Returns an error text (no such button; several, with
// their paths), or empty when the tap was queued for the next frame.
std::string PressById(World& world, const std::string& id);
// A button as a person sees it: where it is on screen and what it says.
struct VisibleButton {
  const Button* button = nullptr;
  std::string path;   // "HUD/Jump": the object's path from its root
  UiRect rect;        // the visible part of its rectangle, pixels, top-left origin
  std::string label;  // its visible text, the texts under it joined by spaces ("" when none)
};
// Every button `press` considers (active, interactable, on a visible canvas) with a visible area,
// in creation order, at a fresh layout. Empty when the UI is not installed.
std::vector<VisibleButton> VisibleButtons(World& world);

// A tap at (x, y) pixels, top-left origin, in the next frame. False when the UI is not installed.
bool TapAt(World& world, float x, float y);
// A drag from (x1, y1) to (x2, y2) pixels over `seconds` of unscaled time.
bool Swipe(World& world, float x1, float y1, float x2, float y2, float seconds);

// "Root/Child/Leaf" of an object, for messages.
std::string ObjectPath(const GameObject& object);

}  // namespace bf::ui
