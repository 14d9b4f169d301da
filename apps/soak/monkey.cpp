/*
 * Plays random input one frame at a time: Step releases the held keys that are due, may switch the
 * autoplayer, then on about three frames in a hundred makes one action. Choices draw from the same
 * generator, so adding, removing or reordering a draw changes the rest of a seed's session. Held
 * keys come up only in a later Step.
 */
#include "monkey.h"

#include "bf/core/application.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/joystick.h"
#include "level/references.h"
#include "player/bot.h"

#include <algorithm>

namespace bf::soak {
namespace {
// Named input buttons and raw keys a player reaches for; Escape backs out of popups and pauses.
const char* const kKeys[] = {"Return", "Escape", "Jump", "Run", "Switch", "J", "K",
                             "F",      "V",      "W",    "A",   "S",      "D"};
const char* const kMoveKeys[] = {"W", "A", "S", "D"};
}  // namespace

void Monkey::PressSomeButton(World& world) {
  std::vector<ui::Button*> buttons = world.FindObjectsOfType<ui::Button>();
  if (buttons.empty()) return;
  ui::Button* pick = buttons[static_cast<size_t>(Pick(static_cast<int>(buttons.size())))];
  const std::vector<std::string> ids = ui::ButtonIds(*pick);
  // A button without an id cannot be looked up below, so it is left alone.
  if (ids.empty()) return;
  // Only what a player could press now: shown and interactable.
  const std::vector<ui::Button*> pressable = ui::FindButtonsAnsweringTo(world, ids.front());
  // Other buttons may answer to the same id, so the picked one itself must be in the list.
  if (std::find(pressable.begin(), pressable.end(), pick) != pressable.end()) ui::PressButtonAt(world, *pick);
}

void Monkey::Step(World& world) {
  const long frame = Time::frameCount();
  // The predicate also lets the key go, so an entry leaves the list exactly when its key is
  // released.
  std::erase_if(held_, [&](const auto& h) {
    if (frame < h.second) return false;
    Input::SetKey(h.first, false);
    return true;
  });

  // The autoplayer plays most of a level; the monkey takes over now and then.
  const bool inLevel = game::References::Find() != nullptr;
  // Outside a level the test stops before Chance, so no random number is drawn.
  if (inLevel && Chance(1.0 / 600)) game::SetBotEnabled(Chance(0.8));

  if (!Chance(0.03)) return;
  ++actions_;
  const float w = static_cast<float>(Application::screenWidth());
  const float h = static_cast<float>(Application::screenHeight());
  // A roll of 0 to 99 against cumulative bounds: 35 in 100 press a button, 15 tap, 10 swipe, 18
  // tap a key, 10 hold one and 12 move the stick.
  const int kind = Pick(100);
  if (kind < 35) {
    PressSomeButton(world);
  } else if (kind < 50) {
    ui::TapAt(world, Between(0, w), Between(0, h));
  } else if (kind < 60) {
    ui::Swipe(world, Between(0, w), Between(0, h), Between(0, w), Between(0, h), Between(0.05f, 1.f));
  } else if (kind < 78) {
    const std::string key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
    const auto* binding = Input::Binding(key);
    // A name with no binding is tapped as a raw key.
    Input::Tap(binding && !binding->empty() ? binding->front() : key);
  } else if (kind < 88) {
    const std::string key = kMoveKeys[Pick(static_cast<int>(std::size(kMoveKeys)))];
    Input::SetKey(key, true);
    // Pick(180) gives 0 to 179, so a key pressed on frame 100 is due on frames 101 to 280.
    held_.emplace_back(key, frame + 1 + Pick(180));
  } else if (auto* stick = world.FindObjectOfType<ui::Joystick>()) {
    stick->SetValue(Chance(0.2) ? 0.f : Between(-1, 1), Chance(0.2) ? 0.f : Between(-1, 1));
  }
}

}  // namespace bf::soak
