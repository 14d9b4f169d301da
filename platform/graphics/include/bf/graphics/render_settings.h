#pragma once
// The scene-wide atmosphere: sky, fog and ambient light. A static service the day/night presets
// write; the GraphicsSystem reads it every frame. Colours are RGBA 0..1 (alpha ignored).
// ResetEngineStatics() restores the defaults.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "bf/render/environment.h"

namespace bf {

class RenderSettings {
 public:
  // ---- sky ------------------------------------------------------------------------------------
  // Switches to a named sky material (see skyMaterialNames()); false, with an error line, for an
  // unknown name (the sky stays as it was).
  static bool SetSkyMaterial(std::string_view name);
  // The last sky material set by name; empty after SetSkyGradient.
  static const std::string& skyMaterial() { return skyMaterial_; }
  // A custom gradient: top of the sky, horizon, below the horizon.
  static void SetSkyGradient(const glm::vec4& top, const glm::vec4& horizon, const glm::vec4& bottom);
  static const gfx::SkyGradient& skyGradient() { return sky_; }
  // The names SetSkyMaterial accepts, in table order.
  static std::vector<std::string> skyMaterialNames();

  // ---- fog (exponential squared) --------------------------------------------------------------
  static bool fog() { return fog_; }
  static void SetFog(bool on) { fog_ = on; }
  static const glm::vec4& fogColor() { return fogColor_; }
  static void SetFogColor(const glm::vec4& c) { fogColor_ = c; }
  static float fogDensity() { return fogDensity_; }  // per metre
  static void SetFogDensity(float density) { fogDensity_ = density < 0.f ? 0.f : density; }

  // ---- ambient light --------------------------------------------------------------------------
  static const glm::vec4& ambientLight() { return ambientLight_; }
  static void SetAmbientLight(const glm::vec4& c) { ambientLight_ = c; }
  static float ambientIntensity() { return ambientIntensity_; }
  static void SetAmbientIntensity(float intensity) { ambientIntensity_ = intensity; }

  // ---- sun shadows ----------------------------------------------------------------------------
  // On by default; the quality level may still turn them off or down.
  static bool shadows() { return shadows_; }
  static void SetShadows(bool on) { shadows_ = on; }

  // The renderer's environment from these settings (the sun comes from a Light).
  static gfx::Environment ToEnvironment();
  static void Reset();

 private:
  static inline std::string skyMaterial_ = "Default";
  static inline gfx::SkyGradient sky_;
  static inline bool fog_ = false;
  static inline glm::vec4 fogColor_{0.6f, 0.7f, 0.8f, 1.f};
  static inline float fogDensity_ = 0.01f;
  static inline glm::vec4 ambientLight_{0.55f, 0.6f, 0.7f, 1.f};
  static inline float ambientIntensity_ = 0.4f;
  static inline bool shadows_ = true;
};

}  // namespace bf
