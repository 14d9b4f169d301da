/*
 * Keeps the scene-wide look (sky, fog, ambient light, shadows) in shared state and packs it into a
 * gfx::Environment on request. A sky is set by preset name or by three colours, and both ways
 * write `sky_` and `skyMaterial_` together, so the name tells whether a preset is in use.
 * GraphicsSystem calls ToEnvironment for each draw list, then applies the quality level and the
 * sun.
 */
#include "bf/graphics/render_settings.h"

#include <array>

#include "bf/base/log.h"

namespace bf {
namespace {

struct SkyPreset {
  // A view, so it has to point at text that lives on, such as the literals below.
  std::string_view name;
  gfx::SkyGradient sky;
};

// The skies scenes can name. Colours chosen to read well behind low-poly scenery.
const std::array<SkyPreset, 6>& Presets() {
  static const std::array<SkyPreset, 6> kPresets = {{
      {"Default", gfx::SkyGradient{}},
      {"Day",
       {{0.22f, 0.48f, 0.9f},
        {0.72f, 0.86f, 0.98f},
        {0.42f, 0.45f, 0.4f},
        0.8f,
        0.035f,
        0.35f,
        0.45f,
        {1.0f, 1.0f, 1.0f}}},
      // The light's disc is the moon at night.
      {"Night",
       {{0.02f, 0.03f, 0.1f},
        {0.1f, 0.13f, 0.25f},
        {0.04f, 0.04f, 0.06f},
        0.7f,
        0.03f,
        0.25f,
        0.25f,
        {0.16f, 0.19f, 0.3f}}},
      {"Rain",
       {{0.36f, 0.4f, 0.46f},
        {0.58f, 0.62f, 0.66f},
        {0.3f, 0.31f, 0.33f},
        1.0f,
        0.0f,
        0.0f,
        0.8f,
        {0.5f, 0.53f, 0.57f}}},
      {"Dusk",
       {{0.18f, 0.2f, 0.45f},
        {0.95f, 0.55f, 0.35f},
        {0.25f, 0.18f, 0.2f},
        0.6f,
        0.05f,
        0.6f,
        0.35f,
        {0.95f, 0.7f, 0.6f}}},
      {"Overcast",
       {{0.62f, 0.66f, 0.7f},
        {0.8f, 0.82f, 0.84f},
        {0.45f, 0.45f, 0.46f},
        1.0f,
        0.0f,
        0.0f,
        0.7f,
        {0.85f, 0.86f, 0.88f}}},
  }};
  return kPresets;
}

glm::vec3 Rgb(const glm::vec4& c) {
  return {c.x, c.y, c.z};
}

}  // namespace

bool RenderSettings::SetSkyMaterial(std::string_view name) {
  for (const SkyPreset& p : Presets())
    if (p.name == name) {
      sky_ = p.sky;
      skyMaterial_ = std::string(name);
      return true;
    }
  // The names are written out by hand: a new preset must be added here too, while skyMaterialNames
  // reads the table.
  log::Error("RenderSettings: unknown sky material '{}' (known: Default, Day, Night, Rain, Dusk, Overcast)",
             name);
  // An unknown name leaves the current sky as it was.
  return false;
}

// Alpha is dropped, and the other sky fields keep the values of the sky set before. The name is
// emptied because the colours no longer come from a preset.
void RenderSettings::SetSkyGradient(const glm::vec4& top, const glm::vec4& horizon, const glm::vec4& bottom) {
  sky_.top = Rgb(top);
  sky_.horizon = Rgb(horizon);
  sky_.bottom = Rgb(bottom);
  skyMaterial_.clear();
}

std::vector<std::string> RenderSettings::skyMaterialNames() {
  std::vector<std::string> out;
  for (const SkyPreset& p : Presets()) out.emplace_back(p.name);
  return out;
}

gfx::Environment RenderSettings::ToEnvironment() {
  gfx::Environment env;
  env.sky = sky_;
  env.fog.enabled = fog_;
  env.fog.colour = Rgb(fogColor_);
  env.fog.density = fogDensity_;
  env.ambientColour = Rgb(ambientLight_);
  env.ambientIntensity = ambientIntensity_;
  env.shadows.enabled = shadows_;
  return env;
}

void RenderSettings::Reset() {
  // Must agree with the Default preset, which is likewise a plain SkyGradient.
  skyMaterial_ = "Default";
  sky_ = gfx::SkyGradient{};
  fog_ = false;
  fogColor_ = {0.6f, 0.7f, 0.8f, 1.f};
  fogDensity_ = 0.01f;
  ambientLight_ = {0.55f, 0.6f, 0.7f, 1.f};
  ambientIntensity_ = 0.4f;
  shadows_ = true;
}

}  // namespace bf
