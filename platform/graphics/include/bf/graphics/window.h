#pragma once
// The game window's input: drains the SDL event queue once a frame and feeds the engine. Keys go to
// Input::SetKey by SDL key name, game controllers as "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back",
// "Pad Start", "Pad LeftShoulder", "Pad RightShoulder", "Pad DPadUp/Down/Left/Right" and the left
// stick (with a dead zone) as Input::SetPadStick; mouse and touch become the UI EventSystem's
// pointer events in drawable pixels (top-left origin); a resize sets Application's screen size; F11
// toggles fullscreen; closing the window quits with status 0; losing the focus or being minimised
// sets Application::focused() false, getting the focus back true.
#include <memory>

#include "bf/render/render_device.h"

namespace bf {

class World;
class SdlEventRouter;

class Window {
 public:
  // Uses the device's SDL window (RenderMode::Window). On any other device PumpEvents does nothing
  // and open() is false. The device must outlive the window.
  explicit Window(gfx::RenderDevice& device);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open() const { return router_ != nullptr; }
  // Handles every pending event; pointer events go to the world's UiSystem, if installed.
  void PumpEvents(World& world);
  // Queues a window event as the system would send it (focus lost or gained), to be handled by
  // the next PumpEvents like any other: scripts and tests use it. False without a window.
  bool PostFocusEvent(bool focused);

 private:
  gfx::RenderDevice* device_;
  std::unique_ptr<SdlEventRouter> router_;
};

}  // namespace bf
