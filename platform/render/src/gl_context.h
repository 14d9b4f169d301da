#pragma once
// An SDL window (visible, or hidden under the offscreen driver) with a current GL context:
// desktop GL 3.3 core if the driver offers it, else GLES 3.0.
#include <SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "bf/base/expected.h"
#include "bf/render/device_config.h"

namespace bf::gfx::detail {

class GlContext {
 public:
  GlContext() = default;  // use Create
  // `offscreen` selects SDL's offscreen (EGL) driver; otherwise the platform's display driver.
  static Expected<std::unique_ptr<GlContext>> Create(const RenderDeviceConfig& config, bool offscreen);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* window() const { return window_; }
  bool isGles() const { return gles_; }
  bool offscreen() const { return offscreen_; }
  const std::string& description() const { return description_; }
  // Pixels of the window's drawable area.
  glm::ivec2 drawableSize() const;
  // Makes this context current on the calling thread (cheap when it already is).
  void MakeCurrent() const;
  void Swap();
  void SetFullscreen(bool fullscreen);

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool gles_ = false;
  bool offscreen_ = false;
  bool videoInitialised_ = false;
  std::string description_;
};

}  // namespace bf::gfx::detail
