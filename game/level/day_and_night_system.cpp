/*
 * Applies the sky, fog, ambient light, shower and sounds of the preset held in the static
 * _dayType. SetType does the work and can run more than once for a scene, from the call OnCreate
 * schedules and from GameplayManager::ChooseAtmosphere; it sets values outright, so a repeat with
 * the same preset gives the same result. OnLateUpdate then only moves the shower while it is on.
 */
#include "level/day_and_night_system.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/graphics/render_settings.h"

namespace bf::game {

// The match is exact, including case: "Rain" is found, while "rain" and an empty name give
// nullopt, and the caller picks the fallback.
std::optional<DayType> ParseDayType(std::string_view name) {
  if (name == "Day" || name == "DayTime") return DayType::DayTime;
  if (name == "Night" || name == "NightTime") return DayType::NightTime;
  if (name == "Rain" || name == "RainTime") return DayType::RainTime;
  return std::nullopt;
}

void DayAndNightSystem::Fields(FieldVisitor& v) {
  v("DaySky", DaySky);
  v("NightSky", NightSky);
  v("RainSky", RainSky);
  v("DayFog", DayFog);
  v("NightFog", NightFog);
  v("RainFog", RainFog);
  v("DayFogDepth", DayFogDepth);
  v("NightFogDepth", NightFogDepth);
  v("RainFogDepth", RainFogDepth);
  v("DayLightIntensity", DayLightIntensity);
  v("NightLightIntensity", NightLightIntensity);
  v("RainLightIntensity", RainLightIntensity);
  v("DayLightColor", DayLightColor);
  v("NightLightColor", NightLightColor);
  v("RainLightColor", RainLightColor);
  v("IsDay", IsDay);
  v("IsNight", IsNight);
  v("IsRainy", IsRainy);
  v("sceneDefault", sceneDefault);
  v("rain", rain);
  v("DaySounds", DaySounds);
  v("NightSounds", NightSounds);
  v("RainSounds", RainSounds);
  v("rainHeight", rainHeight);
}

void DayAndNightSystem::OnCreate() {
  // The short delay leaves time for the level set-up to choose _dayType first. If the set-up comes
  // later, it calls SetType itself.
  Invoke("SetType", 0.01f);
}

void DayAndNightSystem::SetType() {
  const std::string* sky = nullptr;
  const glm::vec4 *fog = nullptr, *light = nullptr;
  float depth = 0.f, intensity = 0.f;
  switch (_dayType) {
    case DayType::DayTime:
      sky = &DaySky, depth = DayFogDepth, fog = &DayFog, light = &DayLightColor,
      intensity = DayLightIntensity;
      break;
    case DayType::NightTime:
      sky = &NightSky, depth = NightFogDepth, fog = &NightFog, light = &NightLightColor,
      intensity = NightLightIntensity;
      break;
    case DayType::RainTime:
      sky = &RainSky, depth = RainFogDepth, fog = &RainFog, light = &RainLightColor,
      intensity = RainLightIntensity;
      break;
    default:
      // A value outside the enumeration leaves the scene as it is, and also keeps the array index
      // further down within its three entries.
      return;
  }
  RenderSettings::SetSkyMaterial(*sky);
  RenderSettings::SetFogDensity(depth);
  RenderSettings::SetFogColor(*fog);
  RenderSettings::SetAmbientLight(*light);
  RenderSettings::SetAmbientIntensity(intensity);
  if (GameObject* shower = rain.Get()) shower->SetActive(_dayType == DayType::RainTime);
  // Off first, then on: an object listed under two presets ends up on.
  auto switchAll = [](const std::vector<ObjectRef>& objects, bool on) {
    for (const ObjectRef& o : objects)
      if (GameObject* object = o.Get()) object->SetActive(on);
  };
  // The order must follow DayType's values, since the preset is used as the index: RainTime is 2,
  // so entries 0 and 1 are switched off and RainSounds is switched on. A new preset needs an entry
  // here and a higher loop bound.
  const std::vector<ObjectRef>* presets[] = {&DaySounds, &NightSounds, &RainSounds};
  for (int i = 0; i < 3; ++i)
    if (i != static_cast<int>(_dayType)) switchAll(*presets[i], false);
  switchAll(*presets[static_cast<int>(_dayType)], true);
}

void DayAndNightSystem::OnLateUpdate() {
  GameObject* shower = rain.Get();
  // SetType turns the shower off in dry presets, so those scenes leave here without searching for
  // the hero.
  if (!shower || !shower->activeSelf()) return;
  if (GameObject* hero = gameObject().world().FindWithTag("Player"))
    shower->transform().SetPosition(hero->transform().position() + glm::vec3(0.f, rainHeight, 0.f));
}

DayAndNightSystem* DayAndNightSystem::Find(World& world) {
  auto found = world.FindObjectsOfType<DayAndNightSystem>();
  // With several systems in the world the first one found is used; callers must handle null when
  // there is none.
  return found.empty() ? nullptr : found.front();
}

}  // namespace bf::game
