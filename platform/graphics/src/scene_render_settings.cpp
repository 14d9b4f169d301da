/*
 * Copies a scene component's sky, fog and ambient values into the global RenderSettings; an
 * unknown sky name leaves the previous sky in place.
 */
#include "bf/graphics/scene_render_settings.h"

#include "bf/graphics/render_settings.h"

namespace bf {

void SceneRenderSettings::Apply() {
  RenderSettings::SetSkyMaterial(skyMaterial);
  RenderSettings::SetFog(fog);
  RenderSettings::SetFogColor(fogColor);
  RenderSettings::SetFogDensity(fogDensity);
  RenderSettings::SetAmbientLight(ambientLight);
  RenderSettings::SetAmbientIntensity(ambientIntensity);
}

}  // namespace bf
