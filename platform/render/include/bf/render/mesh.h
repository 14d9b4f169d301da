#pragma once
// A mesh uploaded to the GPU (RAII). Created by RenderDevice::CreateMesh; under the null device it
// keeps only its counts and bounds. Must not be destroyed while a DrawList that uses it is rendering.
#include <cstdint>
#include <memory>

#include "bf/render/mesh_data.h"

namespace bf::gfx {

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  uint32_t indexCount() const { return indexCount_; }
  uint32_t vertexCount() const { return vertexCount_; }
  uint32_t triangleCount() const { return indexCount_ / 3; }
  const Bounds& bounds() const { return bounds_; }
  bool empty() const { return indexCount_ == 0; }

  // For the device: GL vertex array, 0 under the null device.
  uint32_t glVertexArray() const { return vao_; }

  struct GlNames {
    uint32_t vao = 0, vbo = 0, ibo = 0;
  };
  // Used by the device when it uploads the mesh; not for game code.
  Mesh(GlNames names, uint32_t vertexCount, uint32_t indexCount, Bounds bounds, std::weak_ptr<void> context);

 private:
  void Release();
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint32_t vertexCount_ = 0;
  uint32_t indexCount_ = 0;
  Bounds bounds_;
  std::weak_ptr<void> context_;
};

}  // namespace bf::gfx
