/*
 * Owns the GL vertex array and buffers of one uploaded mesh and deletes them when the mesh dies or
 * is overwritten. Ownership moves by zeroing the source's names, so one object deletes them once.
 * A weak link tells whether the context still exists.
 */
#include "bf/render/mesh.h"

#include "gl_api.h"

#include "gl_context_link.h"

#include <utility>

namespace bf::gfx {

Mesh::Mesh(GlNames names, uint32_t vertexCount, uint32_t indexCount, Bounds bounds,
           std::weak_ptr<void> context)
    : vao_(names.vao),
      vbo_(names.vbo),
      ibo_(names.ibo),
      vertexCount_(vertexCount),
      indexCount_(indexCount),
      bounds_(bounds),
      context_(std::move(context)) {}

Mesh::~Mesh() {
  Release();
}

Mesh::Mesh(Mesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      ibo_(std::exchange(other.ibo_, 0)),
      vertexCount_(std::exchange(other.vertexCount_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)),
      bounds_(other.bounds_),
      context_(std::move(other.context_)) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
  // Without this test a self-move would delete the mesh's own objects.
  if (this != &other) {
    Release();
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    ibo_ = std::exchange(other.ibo_, 0);
    vertexCount_ = std::exchange(other.vertexCount_, 0);
    indexCount_ = std::exchange(other.indexCount_, 0);
    bounds_ = other.bounds_;
    context_ = std::move(other.context_);
  }
  return *this;
}

void Mesh::Release() {
  if (vao_ == 0) return;
  if (const std::shared_ptr<void> link = context_.lock()) {
    // GL deletes names in the current context, so the owning one must be current first.
    detail::MakeLinkCurrent(link);
    GLuint vao = vao_;
    GLuint buffers[2] = {vbo_, ibo_};
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(2, buffers);
  }
  // Cleared even when the context is gone, which makes a second call harmless.
  vao_ = vbo_ = ibo_ = 0;
}

}  // namespace bf::gfx
