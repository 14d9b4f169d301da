// The page's canvas with a WebGL 2 context. There is no separate offscreen driver in a browser: an
// offscreen device draws into its framebuffer object on the same canvas, which nobody looks at.
#include "../gl_context.h"

#include "../gl_context_link.h"
#include "gl_api.h"

#include <fmt/format.h>

namespace bf::gfx::detail {

Expected<std::unique_ptr<GlContext>> GlContext::Create(const RenderDeviceConfig& config, bool offscreen) {
  auto ctx = std::make_unique<GlContext>();
  ctx->offscreen_ = offscreen;
  // The canvas is the only driver that draws here, whatever SDL_VIDEODRIVER asks for.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "emscripten", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Unexpected(fmt::format("SDL video did not start: {}", SDL_GetError()));
  ctx->videoInitialised_ = true;
  // WebGL 2 is GLES 3.0, whatever desktop version is asked for.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn into our own framebuffer object
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!offscreen && config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  ctx->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
  if (!ctx->window_) return Unexpected(fmt::format("no canvas: {}", SDL_GetError()));
  ctx->context_ = SDL_GL_CreateContext(ctx->window_);
  if (!ctx->context_ || SDL_GL_MakeCurrent(ctx->window_, ctx->context_) != 0)
    return Unexpected(fmt::format("no WebGL 2 context: {}", SDL_GetError()));
  ctx->gles_ = true;
  SDL_GL_SetSwapInterval(config.vsync && !offscreen ? 1 : 0);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ctx->description_ = fmt::format("WebGL 2 ({}, {})", version ? version : "?", renderer ? renderer : "?");
  return ctx;
}

}  // namespace bf::gfx::detail
