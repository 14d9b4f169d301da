/*
 * Runs rebinding as a small state machine: a press on a binding stores the action and claims the
 * static capturing_ pointer, OnUpdate then polls the input, and the first fitting input is bound,
 * refused or taken as a cancel. EndCapture clears that state and redraws the labels on each of
 * these ways out. The back key is handled apart from the wait, with a flag for presses that cancel
 * it or are refused.
 */
#include "menus/controls_menu.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "menus/menu_support.h"
#include "settings/game_settings.h"

namespace bf::game {

namespace {

// The label of an action's key or pad button: "Key<Action>/Label" or "Pad<Action>/Label".
ui::Text* BindingLabel(GameObject& root, const std::string& action, bool pad) {
  GameObject* o = FindChild(root, std::string(pad ? "Card/Pad" : "Card/Key") + action + "/Label");
  return o ? o->GetComponent<ui::Text>() : nullptr;
}

// Only the first input bound to an action is shown; an action with none shows a dash.
std::string Shown(const BindingTable& table, const std::string& action) {
  auto it = table.find(action);
  return it == table.end() || it->second.empty() ? std::string("-") : DisplayName(it->second.front());
}

bool IsBackInput(const std::string& input) {
  return input == "Escape" || input == "Pad B" || input == "Pad Back";
}

}  // namespace

void ControlsMenu::Fields(FieldVisitor& v) {
  v("message", message);
}

// Without this, a menu disabled during a wait would leave Capturing() true and hold back the focus
// of other menus.
void ControlsMenu::OnDisable() {
  if (capturing_ == this) capturing_ = nullptr;
}

void ControlsMenu::Show() {
  const Settings& s = GameSettings::Get();
  for (const BindableAction& a : BindableActions()) {
    if (ui::Text* t = BindingLabel(gameObject(), a.name, false)) t->SetText(Shown(s.keys, a.name));
    if (ui::Text* t = BindingLabel(gameObject(), a.name, true)) t->SetText(Shown(s.pads, a.name));
  }
  if (!action_.empty())
    if (ui::Text* t = BindingLabel(gameObject(), action_, pad_))
      t->SetText(pad_ ? "Press a button" : "Press a key");
}

void ControlsMenu::OnControlsPress(const std::string& ID) {
  PlayClick();
  if (ID.rfind("Key:", 0) == 0 || ID.rfind("Pad:", 0) == 0) {
    // Both prefixes are four characters long, so the action's name starts at index 4, and the
    // first letter alone tells pad from key.
    const std::string action = ID.substr(4);
    if (!FindBindableAction(action)) return;
    action_ = action;
    pad_ = ID[0] == 'P';
    captureFrame_ = Time::frameCount();
    capturing_ = this;
    if (ui::Text* t = message.Get())
      t->SetText(pad_ ? "Press a pad button for it (Escape cancels)" : "Press a key for it (Escape cancels)");
    Show();
  } else if (ID == "Reset") {
    EndCapture("Every control is back to its default.");
    GameSettings::Change([](Settings& s) {
      s.keys = DefaultKeyBindings();
      s.pads = DefaultPadBindings();
    });
    // EndCapture drew the labels from the old bindings, so they are drawn again after the change.
    Show();
  } else if (ID == "Close") {
    EndCapture("");
    gameObject().world().Remove(gameObject());
  }
}

void ControlsMenu::EndCapture(std::string text) {
  action_.clear();
  if (capturing_ == this) capturing_ = nullptr;
  if (ui::Text* t = message.Get()) t->SetText(std::move(text));
  Show();
}

void ControlsMenu::Capture() {
  // The press that started the wait is not its answer.
  if (Time::frameCount() <= captureFrame_) return;
  for (const std::string& input : Input::KeysDown()) {
    if (input == "Escape" || (pad_ && input == "Pad Back")) {
      swallowBack_ = true;
      EndCapture("");
      return;
    }
    if (IsPadButton(input) != pad_) continue;  // a key while waiting for a pad button, or the reverse
    const Settings& s = GameSettings::Get();
    // A refused input leaves the bindings as they were and ends the wait; the action has to be
    // pressed again to try another.
    if (std::string why = BindingConflict(s.keys, s.pads, action_, input); !why.empty()) {
      swallowBack_ = IsBackInput(input);
      EndCapture(why + ": choose another.");
      return;
    }
    const std::string action = action_;
    const bool pad = pad_;
    // The new input replaces the action's whole list, not just its first entry.
    GameSettings::Change([&](Settings& next) { (pad ? next.pads : next.keys)[action] = {input}; });
    const BindableAction* a = FindBindableAction(action);
    EndCapture(std::string(a ? a->label : action.c_str()) + ": " + DisplayName(input));
    return;
  }
}

void ControlsMenu::OnUpdate() {
  if (capturing_ == this) Capture();
}

void ControlsMenu::OnBackKey() {
  if (capturing_ == this) return;  // the wait takes keys itself, Escape's press among them
  // The flag drops a single back key; the next one closes the menu.
  if (swallowBack_) {
    swallowBack_ = false;
    return;
  }
  OnControlsPress("Close");
}

}  // namespace bf::game
