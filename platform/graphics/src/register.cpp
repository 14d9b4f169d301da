/*
 * Registers the graphics components with the class registry, each under a name and some with
 * methods that can be called by name. It also hooks the global render, quality and system settings
 * to the engine reset. The registrations run on every call, but the reset hook is added only once
 * per process.
 */
#include "bf/graphics/register.h"

#include "bf/core/application.h"
#include "bf/core/class_registry.h"
#include "bf/graphics/camera.h"
#include "bf/graphics/light.h"
#include "bf/graphics/mesh_renderer.h"
#include "bf/graphics/particle_system.h"
#include "bf/graphics/quality_settings.h"
#include "bf/graphics/render_settings.h"
#include "bf/graphics/scene_render_settings.h"
#include "bf/graphics/system_info.h"
#include "bf/graphics/terrain.h"

namespace bf {

void RegisterGraphicsComponents() {
  auto& r = ClassRegistry::Get();
  r.Register<Camera>("Camera")
      .Method("SetEnabled", ArgKind::Bool,
              [](Camera& c, const MethodArg& a) { c.SetEnabled(std::get<bool>(a)); })
      .Method("SetOrthographicSize", &Camera::SetOrthographicSize)
      .Method("SetFieldOfView", &Camera::SetFieldOfView);
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<Terrain>("Terrain");
  r.Register<SceneRenderSettings>("SceneRenderSettings").Method("Apply", &SceneRenderSettings::Apply);
  r.Register<Light>("Light").Method("SetIntensity", &Light::SetIntensity);
  r.Register<ParticleSystem>("ParticleSystem")
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
  // Lives as long as the process, so repeated calls do not add the hook again.
  static bool resetsRegistered = false;
  if (!resetsRegistered) {
    resetsRegistered = true;
    // These settings are static and outlive a world, so nothing but an explicit reset returns them
    // to their defaults.
    OnEngineReset([] {
      RenderSettings::Reset();
      QualitySettings::Reset();
      SystemInfo::SetSystemMemorySizeOverride(-1);
    });
  }
}

}  // namespace bf
