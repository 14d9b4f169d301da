/*
 * Drains the SDL event queue into the router and carries out the fullscreen switch the router asks
 * for. The router exists only when the device has a real window, and the other methods test it
 * first, so without one they do nothing.
 */
#include "bf/graphics/window.h"

#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/world.h"
#include "bf/ui/ui_system.h"
#include "sdl_event_router.h"

namespace bf {

Window::Window(gfx::RenderDevice& device) : device_(&device) {
  if (device.mode() != gfx::RenderMode::Window || !device.nativeWindow()) return;
  // A failure here is only logged; keyboard and pointer events still work without controllers.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log::Warning("game controllers are unavailable: {}", SDL_GetError());
  router_ = std::make_unique<SdlEventRouter>();
  router_->OpenControllers();
  const glm::ivec2 size = device.size();
  Application::SetScreenSize(size.x, size.y);
}

Window::~Window() {
  if (!router_) return;
  router_->CloseControllers();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Window::PumpEvents(World& world) {
  if (!router_) return;
  auto* window = static_cast<SDL_Window*>(device_->nativeWindow());
  SdlEventRouter::Hooks hooks;
  ui::UiSystem* ui = ui::UiSystem::Find(world);
  hooks.events = ui ? &ui->events() : nullptr;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Sizes are read again for each event, because an earlier one in this loop may have toggled
    // fullscreen.
    SDL_GetWindowSize(window, &hooks.windowSize.x, &hooks.windowSize.y);
    SDL_GL_GetDrawableSize(window, &hooks.drawableSize.x, &hooks.drawableSize.y);
    if (router_->Handle(event, hooks) == SdlEventRouter::Action::ToggleFullscreen)
      device_->SetFullscreen(!device_->fullscreen());
  }
}

bool Window::PostFocusEvent(bool focused) {
  if (!router_) return false;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(device_->nativeWindow()));
  event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  // SDL_PushEvent returns 1 when queued, 0 when filtered out and a negative number on error.
  return SDL_PushEvent(&event) == 1;
}

}  // namespace bf
