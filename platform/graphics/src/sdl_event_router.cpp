/*
 * Translates SDL events into engine input, pointer events and application state. Keys and pad
 * buttons become named keys, the left stick passes through a dead zone, and mouse and fingers
 * become numbered pointers in drawable pixels. Handle returns an action only for a resize or a
 * fullscreen toggle, which are left to the caller, and None otherwise. Open controllers, finger
 * ids and the raw stick are kept between events, so one router must see the whole event stream.
 */
#include "sdl_event_router.h"

#include <cmath>

#include "bf/core/application.h"
#include "bf/input/input.h"
#include "bf/ui/event_system.h"

namespace bf {
namespace {

// The mouse is pointer 0 and fingers count from 1, so the two never share an id.
constexpr int kMousePointer = 0;
constexpr int kFirstTouchPointer = 1;

}  // namespace

// Returns null for a button that has no name here, such as the guide button, and Handle then
// ignores the event.
const char* SdlEventRouter::PadButtonName(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Pad A";
    case SDL_CONTROLLER_BUTTON_B:
      return "Pad B";
    case SDL_CONTROLLER_BUTTON_X:
      return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Pad Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Pad Back";
    case SDL_CONTROLLER_BUTTON_START:
      return "Pad Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Pad LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Pad RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Pad DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Pad DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Pad DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Pad DPadRight";
    default:
      return nullptr;
  }
}

glm::vec2 SdlEventRouter::ApplyDeadZone(glm::vec2 raw) {
  return Input::ApplyDeadZone(raw, kStickDeadZone);
}

void SdlEventRouter::OpenControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Pads are opened by device index, but later events name them by instance id, so the map is
    // keyed by the latter.
    if (SDL_GameController* pad = SDL_GameControllerOpen(i))
      controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  }
}

void SdlEventRouter::CloseControllers() {
  // The router owns these handles, so each is closed before the map forgets it.
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  controllers_.clear();
}

glm::vec2 SdlEventRouter::ToPixels(float x, float y, const Hooks& hooks) const {
  // On high-density screens the drawable has more pixels than the window has units.
  const glm::vec2 scale =
      glm::vec2(hooks.drawableSize) / glm::vec2(glm::max(hooks.windowSize, glm::ivec2(1)));
  // With a drawable 2880 wide and a window 1440 wide, an x of 100 becomes 200. The window size is
  // held to at least 1, which avoids a division by zero.
  return glm::vec2(x, y) * scale;
}

// Gives a finger the lowest free pointer id and keeps it for as long as the finger is in the map.
// With other fingers on 1 and 3, a new one gets 2.
int SdlEventRouter::TouchPointer(SDL_FingerID finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  int id = kFirstTouchPointer;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [f, used] : fingers_) taken = taken || used == id;
    // Leaves before the loop's increment runs, so id is still the free one.
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

SdlEventRouter::Action SdlEventRouter::Handle(const SDL_Event& e, const Hooks& hooks) {
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit(0);
      return Action::None;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The drawable size is used, not the window's, so the screen size is in the same pixels as
        // the pointer positions.
        Application::SetScreenSize(hooks.drawableSize.x, hooks.drawableSize.y);
        return Action::Resized;
      }
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit(0);
      // Minimising takes the game out of the player's sight as surely as another window does.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        Application::SetFocused(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
      return Action::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key counts as one press and holding F11 toggles only
      // once.
      if (e.key.repeat) return Action::None;
      const bool down = e.type == SDL_KEYDOWN;
      // F11 does not reach Input, neither when pressed nor when released.
      if (e.key.keysym.sym == SDLK_F11) return down ? Action::ToggleFullscreen : Action::None;
      const char* name = SDL_GetKeyName(e.key.keysym.sym);
      // SDL gives an empty string for a key it has no name for; such keys are ignored.
      if (name && *name) Input::SetKey(name, down);
      return Action::None;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In this event the id is a device index, whereas in the removal event below it is the
      // instance id that keys the map.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      // Without this the stick could stay tilted after its pad is gone. Any removal resets it,
      // even with another pad connected, whose next stick motion then sets it again.
      stickRaw_ = glm::vec2(0.f);
      Input::SetPadStick(glm::vec2(0.f));
      return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = PadButtonName(e.cbutton.button))
        Input::SetKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      return Action::None;
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's axis runs from -32768 to 32767, so the lowest value would come out slightly below -1
      // and is held there.
      const float value = std::max(-1.f, float(e.caxis.value) / 32767.f);
      // Each event carries one axis, so the raw pair is kept and the dead zone is applied to both
      // together. Axes other than the left stick's are ignored.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stickRaw_.x = value;
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stickRaw_.y = -value;  // SDL's y grows downwards; the engine's stick is up-positive
      } else {
        return Action::None;
      }
      Input::SetPadStick(ApplyDeadZone(stickRaw_));
      return Action::None;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; SDL's synthetic mouse copies would double them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !hooks.events)
        return Action::None;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        hooks.events->PointerDown(kMousePointer, ToPixels(float(e.button.x), float(e.button.y), hooks));
      } else {
        hooks.events->PointerUp(kMousePointer, ToPixels(float(e.button.x), float(e.button.y), hooks));
      }
      return Action::None;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && hooks.events)
        hooks.events->PointerMove(kMousePointer, ToPixels(float(e.motion.x), float(e.motion.y), hooks));
      return Action::None;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || !hooks.events) return Action::None;
      int x = 0, y = 0;
      // The scroll goes to the current mouse position, which SDL gives in window units, so it
      // needs ToPixels as well.
      SDL_GetMouseState(&x, &y);
      // SDL marks a wheel whose amounts are reversed as flipped; multiplying by -1 turns them
      // back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      hooks.events->Scroll(ToPixels(float(x), float(y), hooks),
                           glm::vec2(float(e.wheel.x), float(e.wheel.y)) * flip);
      return Action::None;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!hooks.events) return Action::None;
      // Finger positions are fractions of the window.
      const glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(hooks.drawableSize);
      // Looked up for all three event types, so a finger first seen in motion gets an id as well.
      const int pointer = TouchPointer(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        hooks.events->PointerDown(pointer, p);
      } else if (e.type == SDL_FINGERMOTION) {
        hooks.events->PointerMove(pointer, p);
      } else {
        hooks.events->PointerUp(pointer, p);
        // The id is freed only after the up event has been delivered; a later finger may then take
        // it.
        fingers_.erase(e.tfinger.fingerId);
      }
      return Action::None;
    }
    default:
      return Action::None;
  }
}

}  // namespace bf
