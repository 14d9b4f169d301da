/*
 * Draws the overlay in one go: Render streams all its vertices and indices into two GL buffers,
 * then issues an indexed draw for each batch that has indices, changing scissor, texture and
 * coverage flag in between. Init must succeed first, as it builds the program and records the
 * vertex layout. A font batch takes its texture from the atlas cached on the font itself, uploaded
 * or refreshed just before the draw. Depth is neither tested nor written, so later batches cover
 * earlier ones.
 */
#include "gl_overlay_pass.h"

#include <cmath>
#include <cstddef>

#include "bf/render/font.h"
#include "gl_context_link.h"
#include "gl_texture_upload.h"
#include "shader_sources.h"

namespace bf::gfx::detail {
namespace {

// The GL name a batch samples, uploading a font's atlas when it has new glyphs.
GLuint TextureFor(const OverlaySource& source, const Texture& white, const std::weak_ptr<void>& context) {
  if (source.font) {
    GpuAtlas& gpu = source.font->gpuAtlas();
    const GlyphAtlas& atlas = source.font->atlas();
    // The address of the locked context link identifies the device; it is compared with the stored
    // owner.
    const std::shared_ptr<void> owner = context.lock();
    if (!gpu.texture.glName() || gpu.owner != owner.get()) {
      // First use, or the atlas was last uploaded by another device.
      gpu.texture = UploadAtlas(atlas, context);
      MakeLinkCurrent(owner);  // releasing the old copy may have switched contexts
      gpu.owner = owner.get();
      gpu.version = atlas.version;
    } else if (gpu.version != atlas.version) {
      RefreshAtlas(gpu.texture, atlas);
      gpu.version = atlas.version;
    }
    return gpu.texture.glName();
  }
  // A batch whose texture is absent or has no GL name samples the white fallback, so the draw loop
  // needs no untextured case.
  if (source.texture && source.texture->glName()) return source.texture->glName();
  return white.glName();
}

}  // namespace

GlOverlayPass::~GlOverlayPass() {
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (indices_) glDeleteBuffers(1, &indices_);
}

Expected<void> GlOverlayPass::Init(bool gles) {
  // Built before the GL objects, so a failed build returns with nothing generated.
  auto program = ShaderProgram::Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, gles);
  if (!program) return Unexpected(program.error());
  program_ = std::move(program).value();
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The element buffer binding is stored in the vertex array, so Render gets it back by binding
  // that alone; the vertex buffer binding is not, so Render binds it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  const GLsizei stride = sizeof(OverlayVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, colour)));
  glBindVertexArray(0);
  return {};
}

void GlOverlayPass::Render(const Overlay& overlay, glm::ivec2 size, const Texture& white,
                           const std::weak_ptr<void>& context, FrameStats& stats) {
  if (overlay.indices().empty()) return;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreenSize", glm::vec2(size));
  program_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlay.vertices().size() * sizeof(OverlayVertex)),
               overlay.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(overlay.indices().size() * sizeof(uint32_t)),
               overlay.indices().data(), GL_STREAM_DRAW);
  for (const OverlayBatch& batch : overlay.batches()) {
    if (batch.indexCount == 0) continue;
    if (batch.clipped) {
      // Clip rects are top-left pixels; GL's scissor counts rows from the bottom.
      const int x0 = int(std::floor(batch.clip.x)), x1 = int(std::ceil(batch.clip.right()));
      const int y0 = int(std::floor(batch.clip.y)), y1 = int(std::ceil(batch.clip.bottom()));
      glEnable(GL_SCISSOR_TEST);
      // The rectangle is rounded outwards: x from 10.4 to 20.2 becomes 10 to 21, 11 wide. In a
      // frame 600 high, y0 = 20 and y1 = 50 give a scissor starting at row 550, 30 high. The clamp
      // matters because GL rejects negative sizes and would keep the previous scissor.
      glScissor(x0, size.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.source, white, context));
    program_.Set("uCoverage", batch.source.font ? 1 : 0);
    // With an element buffer bound, the pointer argument is a byte offset: firstIndex 6 starts at
    // byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(batch.firstIndex) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += batch.indexCount / 3;
  }
  // Scissor and depth mask also limit glClear, so leaving either set would affect later clears.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace bf::gfx::detail
