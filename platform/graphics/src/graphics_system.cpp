/*
 * Collects what a world shows into one draw list and hands it to the render device.
 * InstallGraphics sets up the component and a Render-phase step that calls RenderFrame; from there
 * Draw fills `frame_` through BuildDrawList and renders it. Lights, cameras, meshes, terrains and
 * particle systems are looked up afresh for each list, disabled ones are skipped, and their
 * settings are copied into draw records. QualitySettings and RenderSettings are read again each
 * time too, so changes show in the next frame drawn.
 */
#include "bf/graphics/graphics_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/graphics/freetype_text_measurer.h"
#include "bf/graphics/light.h"
#include "bf/graphics/mesh_renderer.h"
#include "bf/graphics/particle_system.h"
#include "bf/graphics/quality_settings.h"
#include "bf/graphics/render_settings.h"
#include "bf/graphics/terrain.h"
#include "bf/graphics/ui_overlay.h"
#include "bf/ui/ui_system.h"

namespace bf {

GraphicsSystem::GraphicsSystem(gfx::RenderDevice& device, std::filesystem::path assetRoot)
    : device_(&device),
      resources_(device, assetRoot),
      sprites_(device, assetRoot / "sprites"),
      fonts_(std::make_shared<gfx::FontLibrary>()) {}

GraphicsSystem* GraphicsSystem::Find(const World& world) {
  return world.FindObjectOfType<GraphicsSystem>(true);
}

void GraphicsSystem::BuildDrawList(gfx::DrawList& out) {
  // Draw passes the same `frame_` each time, so without this the previous frame's draws would
  // remain.
  out.Clear();
  AddEnvironment(out);
  AddCameras(out);
  AddMeshes(out);
  AddTerrains(out);
  AddParticles(out);
  AddUi(out);
}

void GraphicsSystem::RenderFrame() {
  if (drawEveryFrame_) Draw();
}

void GraphicsSystem::Draw() {
  // Nobody sees a null device's frame: headless runs skip the work (tests build lists directly).
  if (!device_->hasGpu()) return;
  device_->SetMultisampling(QualitySettings::current().antiAliasing);
  BuildDrawList(frame_);
  device_->Render(frame_);
}

void GraphicsSystem::AddEnvironment(gfx::DrawList& out) const {
  gfx::Environment env = RenderSettings::ToEnvironment();
  const QualityLevel& quality = QualitySettings::current();
  // Quality can only switch fog and shadows off: a scene that has them disabled stays without them
  // at the highest level too.
  if (!quality.fog) env.fog.enabled = false;
  env.shadows.enabled = env.shadows.enabled && quality.shadows;
  env.shadows.resolution = quality.shadowResolution;
  for (Light* light : gameObject().world().FindObjectsOfType<Light>()) {
    if (!light->enabled()) continue;
    env.sun.direction = light->direction();
    env.sun.colour = glm::vec3(light->color);
    env.sun.intensity = light->intensity;
    // The first enabled light found supplies the sun and the rest are ignored. With none enabled,
    // the environment's own sun values stay.
    break;
  }
  out.environment() = env;
}

void GraphicsSystem::AddCameras(gfx::DrawList& out) const {
  std::vector<Camera*> cameras = gameObject().world().FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  // Stable, so cameras of equal depth keep the order the world found them in. Depths 5, -1, 5
  // become orders 1, 0, 2.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const glm::ivec2 size = device_->size();
  for (size_t i = 0; i < cameras.size(); ++i) out.AddCamera(cameras[i]->View(size, static_cast<int>(i)));
}

void GraphicsSystem::AddMeshes(gfx::DrawList& out) {
  for (MeshRenderer* r : gameObject().world().FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    // A named mesh asset takes the place of the primitive; when it yields null the renderer is
    // skipped, without a substitute shape.
    const gfx::Mesh* mesh =
        r->mesh.empty() ? &resources_.Primitive(r->primitive) : resources_.MeshAsset(r->mesh.path);
    if (!mesh) continue;
    gfx::Material material;
    material.colour = r->color;
    material.texture = r->texture.empty() ? nullptr : resources_.TextureAsset(r->texture.path);
    material.shading = r->shading == SurfaceShading::Flat ? gfx::Shading::Flat : gfx::Shading::Smooth;
    material.unlit = r->unlit;
    // Alpha a hair below 1 still counts as opaque, so rounding in a colour does not turn blending
    // on: 0.9995 is opaque, 0.99 blends.
    material.alphaBlend = r->color.w < 0.999f;
    material.doubleSided = r->doubleSided;
    material.receiveFog = r->receiveFog;
    material.castShadows = r->castShadows;
    material.receiveShadows = r->receiveShadows;
    material.alphaCutoff = r->alphaCutoff;
    material.onTop = r->drawOnTop;
    material.cutaway = r->cutaway;
    out.AddMesh(*mesh, material, r->transform().localToWorldMatrix(), r->layerBits());
  }
}

void GraphicsSystem::AddTerrains(gfx::DrawList& out) {
  for (Terrain* t : gameObject().world().FindObjectsOfType<Terrain>()) {
    if (!t->enabled()) continue;
    Terrain::Meshes& meshes = t->MeshesFor(*device_);
    // Position only: Terrain::HeightAt leaves out rotation and scale too, and the drawn ground has
    // to agree with it.
    const glm::mat4 model = glm::translate(glm::mat4(1.f), t->transform().position());
    const int layer = t->gameObject().layer();
    // One bit per layer: layer 3 gives 8. The range check is needed because shifting a 32-bit
    // value by 32 or more, or by a negative count, is undefined; a layer outside 0 to 31 gives no
    // bits.
    const uint32_t bits = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    gfx::Material ground;
    ground.texture = t->detailTexture.empty() ? nullptr : resources_.TextureAsset(t->detailTexture.path);
    ground.shading = t->shading == SurfaceShading::Flat ? gfx::Shading::Flat : gfx::Shading::Smooth;
    // The ground only receives: what stands on it casts.
    ground.castShadows = false;
    if (!meshes.ground.empty()) out.AddMesh(meshes.ground, ground, model, bits);
    if (!meshes.trees.empty()) {
      gfx::Material trees;
      trees.shading = gfx::Shading::Flat;
      trees.castShadows = false;
      out.AddMesh(meshes.trees, trees, model, bits);
    }
    if (!meshes.water.empty()) {
      gfx::Material water;
      water.colour = t->shape.waterColor;
      water.alphaBlend = t->shape.waterColor.w < 0.999f;
      water.castShadows = false;
      out.AddMesh(meshes.water, water, model, bits);
    }
  }
}

void GraphicsSystem::AddParticles(gfx::DrawList& out) {
  const int budget = QualitySettings::current().particleBudget;
  // A budget of 0 means no limit. `left` is shared by all systems: with a budget of 256, a first
  // system of 200 particles leaves 56 for the next.
  size_t left = budget > 0 ? static_cast<size_t>(budget) : SIZE_MAX;
  for (ParticleSystem* ps : gameObject().world().FindObjectsOfType<ParticleSystem>()) {
    if (!ps->enabled()) continue;
    const int layer = ps->gameObject().layer();
    const uint32_t bits = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    const gfx::Texture* texture = ps->texture.empty() ? nullptr : resources_.TextureAsset(ps->texture.path);
    for (const Particle& p : ps->particles()) {
      if (left == 0) return;  // the quality level's budget is spent: the rest are not drawn
      --left;
      gfx::ParticleDraw draw;
      draw.position = p.position;
      draw.size = ps->SizeOf(p);
      draw.colour = ps->ColorOf(p);
      draw.blend = ps->additive ? gfx::ParticleBlend::Additive : gfx::ParticleBlend::Alpha;
      draw.texture = texture;
      draw.layers = bits;
      out.AddParticle(draw);
    }
  }
}

void GraphicsSystem::AddUi(gfx::DrawList& out) {
  ui::UiSystem* ui = ui::UiSystem::Find(gameObject().world());
  if (!ui) return;
  AppendUiOverlay(ui->BuildDrawList(), out.overlay(), sprites_, *fonts_);
}

GraphicsSystem& InstallGraphics(World& world, gfx::RenderDevice& device) {
  // A second call for the same world returns the system already there, without another host object
  // or render step; `device` is then ignored.
  if (GraphicsSystem* existing = GraphicsSystem::Find(world)) return *existing;
  const std::filesystem::path root = world.assets() ? std::filesystem::path(world.assets()->root()) : ".";
  GameObject& host = world.CreateObject("GraphicsSystem");
  world.MarkHiddenAndNotSaved(host);
  GraphicsSystem* system = host.AddComponent<GraphicsSystem>(device, root);
  ui::SetTextMeasurer(std::make_shared<FreeTypeTextMeasurer>(system->fonts()));
  if (world.assets()) {
    const std::filesystem::path quality = root / "data" / "quality.yaml";
    std::error_code ec;
    // With the error code overload a failed check counts as not found instead of throwing.
    if (std::filesystem::is_regular_file(quality, ec)) {
      // The result can be ignored: on a failure it reports, Load has logged the reason and left
      // the previous levels in force.
      QualitySettings::Load(quality);
    } else {
      log::Warning("{} not found: using the built-in quality levels", quality.string());
    }
  }
  // The step keeps a Ref, not a raw pointer, and does nothing once Get gives null, so it may
  // outlast the component.
  world.AddSystem(
      Phase::Render,
      [ref = Ref<GraphicsSystem>(system)] {
        if (GraphicsSystem* s = ref.Get()) s->RenderFrame();
      },
      "render");
  return *system;
}

}  // namespace bf
