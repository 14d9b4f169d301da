#pragma once
// The player's remappable controls: each action of the hero has keyboard keys and gamepad buttons
// (engine input names: "Space", "Left Shift", "Pad A"). Some keys are the game's own and cannot be
// given to an action: the back key, the movement keys and the window's fullscreen key.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bf::game {

struct BindableAction {
  const char* name;               // the named input ("Jump"), as the game's code asks for it
  const char* label;              // what the controls menu calls it
  std::vector<std::string> keys;  // the defaults
  std::vector<std::string> pads;
};

// The actions in the order the controls menu lists them.
const std::vector<BindableAction>& BindableActions();
const BindableAction* FindBindableAction(std::string_view name);

// Keyboard keys or pad buttons by action name.
using BindingTable = std::map<std::string, std::vector<std::string>>;
BindingTable DefaultKeyBindings();
BindingTable DefaultPadBindings();

// A pad button's engine name starts with "Pad "; everything else is a keyboard key.
bool IsPadButton(std::string_view input);

// Why `input` cannot be given to `action` with the tables as they are ("K is already Special
// attack", "Escape is the back key"), or empty when it can. The action's own inputs never clash.
std::string BindingConflict(const BindingTable& keys, const BindingTable& pads, std::string_view action,
                            const std::string& input);

// A short name to show for an input ("LB" for "Pad LeftShoulder", "Left Shift" as it is).
std::string DisplayName(const std::string& input);

// Binds every action's keys and pad buttons in the engine's input, replacing what it had.
void ApplyBindings(const BindingTable& keys, const BindingTable& pads);

}  // namespace bf::game
