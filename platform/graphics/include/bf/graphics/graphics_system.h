#pragma once
// The per-world bridge from scene objects to the renderer. Each frame (World Phase::Render) it
// builds one DrawList: the environment (RenderSettings, the first Light, the quality level), the
// enabled cameras by depth, every enabled mesh renderer, the particles, and last the UI draw list
// as overlay quads and text; then the device renders it. Lives on a hidden object that survives
// scene loads; find it with Find(world).
#include <filesystem>
#include <memory>

#include "bf/core/component.h"
#include "bf/graphics/resource_cache.h"
#include "bf/graphics/sprite_cache.h"
#include "bf/render/draw_list.h"
#include "bf/render/font_library.h"
#include "bf/render/render_device.h"

namespace bf {

class World;

class GraphicsSystem : public Component {
 public:
  // `device` must outlive the system; `assetRoot` holds meshes/, sprites/ and data/.
  GraphicsSystem(gfx::RenderDevice& device, std::filesystem::path assetRoot);

  // The world's graphics system, or nullptr when InstallGraphics has not run.
  static GraphicsSystem* Find(const World& world);

  // Fills `out` (cleared first) with this frame's scene and UI.
  void BuildDrawList(gfx::DrawList& out);
  // The frame step: builds the frame and renders it on the device; does nothing on a null device
  // (headless runs), nor when drawing every frame is off.
  void RenderFrame();
  // Builds and renders the frame now, whatever the setting above (not on a null device).
  void Draw();
  // Off: frames are drawn only when Draw is called, e.g. by a screenshot of an offscreen run, where
  // nobody sees the others. On by default.
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  bool drawEveryFrame() const { return drawEveryFrame_; }
  // The list of the last RenderFrame.
  const gfx::DrawList& lastFrame() const { return frame_; }

  gfx::RenderDevice& device() const { return *device_; }

  SpriteCache& sprites() { return sprites_; }
  ResourceCache& resources() { return resources_; }
  const std::shared_ptr<gfx::FontLibrary>& fonts() const { return fonts_; }

 private:
  void AddEnvironment(gfx::DrawList& out) const;
  void AddCameras(gfx::DrawList& out) const;
  void AddMeshes(gfx::DrawList& out);
  void AddTerrains(gfx::DrawList& out);
  void AddParticles(gfx::DrawList& out);
  void AddUi(gfx::DrawList& out);

  gfx::RenderDevice* device_;
  ResourceCache resources_;
  SpriteCache sprites_;
  std::shared_ptr<gfx::FontLibrary> fonts_;
  gfx::DrawList frame_;
  bool drawEveryFrame_ = true;
};

// Creates the world's GraphicsSystem (once) on `device`, registers its Render step, installs the
// FreeType text measurer for UI layout and loads the quality levels from <assets>/data/quality.yaml
// when the world has assets. `device` must outlive the world. Returns the system.
GraphicsSystem& InstallGraphics(World& world, gfx::RenderDevice& device);

}  // namespace bf
