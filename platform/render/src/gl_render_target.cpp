/*
 * Allocates a plain framebuffer and, when samples are asked for, a multisampled twin of the same
 * size. Drawing goes to the twin if there is one, and Resolve must then run before the plain
 * framebuffer holds the frame. All calls, destruction included, need the owning GL context to be
 * current.
 */
#include "gl_render_target.h"

#include <algorithm>

namespace bf::gfx::detail {

GlRenderTarget::~GlRenderTarget() {
  Release();
}

// Zeroes every name, so it can be called again and on a half-built target.
void GlRenderTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (multisampled_) glDeleteFramebuffers(1, &multisampled_);
  if (msColour_) glDeleteRenderbuffers(1, &msColour_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  framebuffer_ = colour_ = depth_ = multisampled_ = msColour_ = msDepth_ = 0;
  size_ = {0, 0};
  samples_ = 0;
}

namespace {

// A framebuffer with colour and depth renderbuffers of `samples` (0: plain storage).
bool MakeFramebuffer(glm::ivec2 size, int samples, GLuint& framebuffer, GLuint& colour, GLuint& depth) {
  // Names are generated even when the check below fails, so the caller has to delete them.
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

bool GlRenderTarget::Resize(glm::ivec2 size, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // With a driver limit of 4, a request for 8 becomes 4 and a request for 1 becomes 0. The next
  // line covers a limit of 1.
  samples = samples > 1 ? std::min(samples, int(maxSamples)) : 0;
  if (samples <= 1) samples = 0;
  if (size == size_ && samples == samples_ && framebuffer_) return true;
  Release();
  // The old storage is already gone here, so an empty size leaves no framebuffer at all.
  if (size.x <= 0 || size.y <= 0) return false;
  if (!MakeFramebuffer(size, 0, framebuffer_, colour_, depth_)) {
    Release();
    return false;
  }
  size_ = size;
  if (samples > 0) {
    if (MakeFramebuffer(size, samples, multisampled_, msColour_, msDepth_)) {
      samples_ = samples;
    } else {
      // The plain framebuffer is kept, and with multisampled_ back at 0 framebuffer() returns it.
      glDeleteFramebuffers(1, &multisampled_);
      glDeleteRenderbuffers(1, &msColour_);
      glDeleteRenderbuffers(1, &msDepth_);
      multisampled_ = msColour_ = msDepth_ = 0;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  return true;
}

void GlRenderTarget::Resolve() {
  if (!multisampled_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  // Copies colour only, between equal rectangles as a multisample resolve needs. The scissor test
  // clips blits too, so it must be off.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Later drawing now lands in the resolved frame.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace bf::gfx::detail
