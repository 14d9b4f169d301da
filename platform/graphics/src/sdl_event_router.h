#pragma once
// Internal: one SDL event -> the engine (keys, pads, pointers, window changes). Split from Window
// so that tests can feed synthetic events without a display.
#include <SDL.h>

#include "bf/input/input.h"

#include <glm/glm.hpp>
#include <map>

namespace bf {

namespace ui {
class EventSystem;
}

class SdlEventRouter {
 public:
  // What the router needs from the window, so tests can supply their own.
  struct Hooks {
    glm::ivec2 windowSize{1, 1};        // in SDL window units (mouse coordinates)
    glm::ivec2 drawableSize{1, 1};      // in pixels (the UI's coordinates)
    ui::EventSystem* events = nullptr;  // nullptr drops pointer events
  };
  // Opens the game controllers already connected (needs SDL's game-controller subsystem).
  void OpenControllers();
  void CloseControllers();

  // Handles one event. Returns what the window itself must do.
  enum class Action { None, ToggleFullscreen, Resized };
  Action Handle(const SDL_Event& event, const Hooks& hooks);

  // Radius of the left stick's dead zone, as a fraction of full deflection (the on-screen stick's).
  static constexpr float kStickDeadZone = Input::kStickDeadZone;
  // The stick's value after the dead zone: 0 inside, rescaled to 0..1 outside. Axes in -1..1, y up.
  static glm::vec2 ApplyDeadZone(glm::vec2 raw);
  // Engine name of a controller button ("Pad A", "Pad DPadUp"), or nullptr for unmapped ones.
  static const char* PadButtonName(int sdlButton);

 private:
  glm::vec2 ToPixels(float x, float y, const Hooks& hooks) const;
  int TouchPointer(SDL_FingerID finger);
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_FingerID, int> fingers_;
  glm::vec2 stickRaw_{0.f};
};

}  // namespace bf
