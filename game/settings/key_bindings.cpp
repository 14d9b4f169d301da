/*
 * Defines which actions can be bound and checks, names and installs their inputs. The list in
 * BindableActions is the source for the defaults, for the action names accepted elsewhere and for
 * what ApplyBindings sends to Input. Keyboard and pad inputs sit in separate tables keyed by
 * action name, and the "Pad " prefix of an input tells which table it belongs to.
 */
#include "settings/key_bindings.h"

#include "bf/input/input.h"

#include <algorithm>

namespace bf::game {

namespace {

// Keys the game keeps for itself, and why.
struct Reserved {
  const char* input;
  const char* why;
};
constexpr Reserved kReserved[] = {
    {"Escape", "is the back key"}, {"Pad B", "is the back button"}, {"Pad Back", "is the back button"},
    {"W", "moves the hero"},       {"A", "moves the hero"},         {"S", "moves the hero"},
    {"D", "moves the hero"},       {"Up", "moves the hero"},        {"Down", "moves the hero"},
    {"Left", "moves the hero"},    {"Right", "moves the hero"},     {"F11", "switches fullscreen"},
};

}  // namespace

const std::vector<BindableAction>& BindableActions() {
  // The engine's and the HUD's default bindings, in one table the settings can reset to.
  static const std::vector<BindableAction> actions = {
      {"Run", "Run", {"Left Shift", "Right Shift"}, {"Pad LeftShoulder"}},
      {"Jump", "Jump", {"Space"}, {"Pad A"}},
      {"Attack", "Attack", {"J"}, {"Pad X"}},
      {"SpecialAttack", "Special attack", {"K"}, {"Pad Y"}},
      {"BecomeFriend", "Befriend", {"F"}, {"Pad RightShoulder"}},
      {"Switch", "Switch view", {"V"}, {"Pad DPadUp"}},
  };
  return actions;
}

// The pointer stays valid for the rest of the run, as it points into a static, constant list; null
// means no such action.
const BindableAction* FindBindableAction(std::string_view name) {
  for (const BindableAction& a : BindableActions())
    if (name == a.name) return &a;
  return nullptr;
}

BindingTable DefaultKeyBindings() {
  BindingTable t;
  for (const BindableAction& a : BindableActions()) t[a.name] = a.keys;
  return t;
}

BindingTable DefaultPadBindings() {
  BindingTable t;
  for (const BindableAction& a : BindableActions()) t[a.name] = a.pads;
  return t;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsPadButton(std::string_view input) {
  return input.rfind("Pad ", 0) == 0;
}

// Returns the reason as text for the player, or an empty string when the input is free. Reserved
// keys are checked first, so they are refused for every action.
std::string BindingConflict(const BindingTable& keys, const BindingTable& pads, std::string_view action,
                            const std::string& input) {
  if (input.empty()) return "an empty name is no key";
  for (const Reserved& r : kReserved)
    if (input == r.input) return input + " " + r.why;
  const BindingTable& table = IsPadButton(input) ? pads : keys;
  for (const auto& [other, inputs] : table) {
    // An action does not conflict with itself, so giving it an input it already has is allowed.
    // With the defaults, Space for Attack gives "Space is already Jump".
    if (other == action) continue;
    if (std::find(inputs.begin(), inputs.end(), input) == inputs.end()) continue;
    const BindableAction* a = FindBindableAction(other);
    return DisplayName(input) + " is already " + (a ? a->label : other);
  }
  return {};
}

std::string DisplayName(const std::string& input) {
  static const std::map<std::string, std::string> names = {
      {"Pad LeftShoulder", "LB"},     {"Pad RightShoulder", "RB"},    {"Pad DPadUp", "D-pad up"},
      {"Pad DPadDown", "D-pad down"}, {"Pad DPadLeft", "D-pad left"}, {"Pad DPadRight", "D-pad right"},
  };
  if (auto it = names.find(input); it != names.end()) return it->second;
  // Four characters are the length of "Pad ", so "Pad A" shows as "A".
  return IsPadButton(input) ? input.substr(4) : input;
}

void ApplyBindings(const BindingTable& keys, const BindingTable& pads) {
  // Keys and pad buttons are joined into one list per action: Run gets Left Shift, Right Shift and
  // Pad LeftShoulder by default. An action found in neither table is still bound, with an empty
  // list.
  for (const BindableAction& a : BindableActions()) {
    std::vector<std::string> inputs;
    if (auto it = keys.find(a.name); it != keys.end()) inputs = it->second;
    if (auto it = pads.find(a.name); it != pads.end())
      inputs.insert(inputs.end(), it->second.begin(), it->second.end());
    Input::BindButton(a.name, std::move(inputs));
  }
}

}  // namespace bf::game
