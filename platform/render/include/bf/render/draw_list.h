#pragma once
// One frame's worth of rendering, built by the scene layer and handed to RenderDevice::Render:
// the environment, cameras (rendered by ascending depth), mesh draws and particle billboards seen by
// every camera whose culling mask matches, then the 2D overlay. Pointers inside (meshes, textures)
// must stay alive until Render returns. Reuse one list across frames with Clear() to keep its memory.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "bf/render/camera.h"
#include "bf/render/environment.h"
#include "bf/render/material.h"
#include "bf/render/overlay.h"

namespace bf::gfx {

class Mesh;

struct MeshDraw {
  const Mesh* mesh = nullptr;
  Material material;
  glm::mat4 model{1.0f};  // local -> world
  uint32_t layers = 1;    // bits tested against each camera's cullingMask
};

enum class ParticleBlend { Alpha, Additive };

// A camera-facing square in the world.
struct ParticleDraw {
  glm::vec3 position{0.0f};  // centre, world metres
  float size = 1.0f;         // edge length, metres
  glm::vec4 colour{1.0f};
  float rotationDegrees = 0.0f;      // about the view axis, counter-clockwise on screen
  const Texture* texture = nullptr;  // nullptr draws a soft round dot
  ParticleBlend blend = ParticleBlend::Alpha;
  uint32_t layers = 1;
};

class DrawList {
 public:
  void Clear();

  Environment& environment() { return environment_; }
  const Environment& environment() const { return environment_; }

  void AddCamera(const CameraView& camera) { cameras_.push_back(camera); }
  void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, uint32_t layers = 1);
  void AddParticle(const ParticleDraw& particle) { particles_.push_back(particle); }
  Overlay& overlay() { return overlay_; }
  const Overlay& overlay() const { return overlay_; }

  const std::vector<CameraView>& cameras() const { return cameras_; }
  // Cameras in rendering order: ascending depth, ties in submission order.
  std::vector<const CameraView*> SortedCameras() const;
  const std::vector<MeshDraw>& meshes() const { return meshes_; }
  const std::vector<ParticleDraw>& particles() const { return particles_; }

 private:
  Environment environment_;
  std::vector<CameraView> cameras_;
  std::vector<MeshDraw> meshes_;
  std::vector<ParticleDraw> particles_;
  Overlay overlay_;
};

}  // namespace bf::gfx
