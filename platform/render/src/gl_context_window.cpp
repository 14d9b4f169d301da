// What a GL context in an SDL window does the same way on every platform: its end, its size, being
// made current, presenting and going fullscreen. Making one is each platform's own (src/*/gl_context.cpp).
#include "gl_context.h"

#include "gl_context_link.h"

namespace bf::gfx::detail {

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlContext::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void GlContext::MakeCurrent() const {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void MakeLinkCurrent(const std::shared_ptr<void>& link) {
  if (link) static_cast<const GlContextLink*>(link.get())->context->MakeCurrent();
}

void GlContext::Swap() {
  SDL_GL_SwapWindow(window_);
}

void GlContext::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace bf::gfx::detail
