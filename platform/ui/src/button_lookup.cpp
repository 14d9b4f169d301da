/*
 * Finds the buttons that can be pressed now, describes them, and presses one by a textual id.
 * PressById resolves the id through FindButtonsAnsweringTo, insists on exactly one match and hands
 * it to PressButtonAt, which runs a layout and taps a screen point. Both searches demand an
 * active, interactable button on a visible canvas, but only VisibleButtons also requires a visible
 * rectangle.
 */
#include "bf/ui/button_lookup.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/ui/canvas.h"
#include "bf/ui/text.h"
#include "bf/ui/ui_system.h"

#include <fmt/format.h>

#include <algorithm>

namespace bf::ui {

// Walks up from the object, putting each parent's name in front, so the root comes first:
// "Canvas/Menu/Play".
std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// A call of Load with the int 3 yields "Load" and "Load:3"; a string argument is added bare, after
// the method. Duplicates may occur and do not matter to the lookup, which only tests membership.
std::vector<std::string> ButtonIds(const Button& button) {
  std::vector<std::string> ids{button.gameObject().name()};
  for (const ButtonCall& call : button.onClick) {
    ids.push_back(call.method);
    if (call.argument == CallArgument::String) ids.push_back(call.stringArgument);
    if (call.argument == CallArgument::Int)
      ids.push_back(fmt::format("{}:{}", call.method, call.intArgument));
  }
  for (const auto& c : button.gameObject().components())
    if (auto* provider = dynamic_cast<const ButtonNameProvider*>(c.get());
        provider && c->isActiveAndEnabled())
      for (std::string& name : provider->ButtonNames()) ids.push_back(std::move(name));
  return ids;
}

namespace {
// Under an active, enabled root canvas, with no disabled canvas in between.
bool OnVisibleCanvas(const GameObject& object) {
  // The walk starts at the object itself; meeting no canvas at all gives false.
  bool found = false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
      if (!c->enabled()) return false;
      found = true;
    }
  }
  return found;
}
// `path` is `wanted`, or ends in "/" + `wanted`.
bool PathNames(std::string_view path, std::string_view wanted) {
  if (path == wanted) return true;
  // The strict size test keeps the index from wrapping below zero. "Menu/Play" matches "Play"
  // because index 9 - 4 - 1 = 4 holds the slash; "Replay" does not match "play".
  return path.size() > wanted.size() && path.ends_with(wanted) &&
         path[path.size() - wanted.size() - 1] == '/';
}

// The readable texts under a button (icon glyphs are not words), in hierarchy order.
void CollectLabel(const GameObject& object, std::string& label) {
  // An inactive object ends its whole branch, while a disabled or icon-font Text loses only its
  // own words.
  if (!object.activeInHierarchy()) return;
  if (const Text* t = object.GetComponent<Text>();
      t && t->enabled() && !t->text.empty() && t->font != kUiFonts[2]) {
    label += (label.empty() ? "" : " ") + t->text;
  }
  for (const Transform* child : object.transform().children()) CollectLabel(child->gameObject(), label);
}
}  // namespace

std::vector<VisibleButton> VisibleButtons(World& world) {
  std::vector<VisibleButton> out;
  UiSystem* ui = UiSystem::Find(world);
  if (!ui) return out;
  ui->Layout();
  for (const Button* b : world.FindObjectsOfType<Button>()) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable() || !OnVisibleCanvas(b->gameObject())) continue;
    const auto rect = ui->VisibleRectOf(b->gameObject());
    if (!rect || rect->empty()) continue;
    VisibleButton v{b, ObjectPath(b->gameObject()), *rect, {}};
    CollectLabel(b->gameObject(), v.label);
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<Button*> FindButtonsAnsweringTo(World& world, std::string_view id) {
  std::vector<Button*> out;
  for (Button* b : world.FindObjectsOfType<Button>()) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable() || !OnVisibleCanvas(b->gameObject())) continue;
    // An id with a slash is compared with paths alone, never with ButtonIds.
    if (id.find('/') != std::string_view::npos) {
      if (PathNames(ObjectPath(b->gameObject()), id)) out.push_back(b);
      continue;
    }
    const auto ids = ButtonIds(*b);
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) out.push_back(b);
  }
  return out;
}

bool PressButtonAt(World& world, const Button& button) {
  UiSystem* ui = UiSystem::Find(world);
  if (!ui) return false;
  ui->Layout();
  // The centre of the visible part: a button half scrolled out of its list is still pressable.
  const auto rect = ui->VisibleRectOf(button.gameObject());
  if (!rect || rect->empty()) return false;
  // The tap names a point, not the button, so true means that a tap was sent there.
  ui->events().TapAt(rect->center());
  return true;
}

// Returns an empty string on success, otherwise the reason. An ambiguous id presses nothing and
// lists the candidates' paths, any of which can serve as a narrower id.
std::string PressById(World& world, const std::string& id) {
  if (!UiSystem::Find(world)) return "the UI is not installed in this world";
  const std::vector<Button*> found = FindButtonsAnsweringTo(world, id);
  if (found.empty()) return fmt::format("no active, interactable button answers to '{}'", id);
  if (found.size() > 1) {
    std::string list;
    for (const Button* b : found) list += (list.empty() ? "" : ", ") + ObjectPath(b->gameObject());
    return fmt::format("'{}' is ambiguous: {} buttons answer to it: {}", id, found.size(), list);
  }
  if (!PressButtonAt(world, *found.front()))
    return fmt::format("button '{}' has no visible area on screen", ObjectPath(found.front()->gameObject()));
  return {};
}

bool TapAt(World& world, float x, float y) {
  // No layout or hit check happens here: false means only that the world has no UI system.
  UiSystem* ui = UiSystem::Find(world);
  if (!ui) return false;
  ui->events().TapAt({x, y});
  return true;
}

bool Swipe(World& world, float x1, float y1, float x2, float y2, float seconds) {
  UiSystem* ui = UiSystem::Find(world);
  if (!ui) return false;
  ui->events().Swipe({x1, y1}, {x2, y2}, seconds);
  return true;
}

}  // namespace bf::ui
