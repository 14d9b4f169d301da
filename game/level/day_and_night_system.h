#pragma once
// The scene's atmosphere from one of three presets (day, night, rain): sky, fog and ambient light,
// applied just after the scene is created. The preset is the static `_dayType`; the level set-up
// chooses it from the level's entry before it is applied. Rain also switches the rain shower on, and
// each preset has its own sounds (birds by day, crickets by night, the rain's loop in the rain): the
// objects of the chosen preset are switched on, those of the others off, so a dry night is not heard
// raining. The scenes keep them all switched off until the preset is known.
#include "bf/core/component.h"

#include <glm/vec4.hpp>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bf {
class World;
}  // namespace bf

namespace bf::game {

enum class DayType { DayTime = 0, NightTime = 1, RainTime = 2 };
inline std::span<const std::string_view> EnumNames(DayType*) {
  static constexpr std::array<std::string_view, 3> kNames = {"DayTime", "NightTime", "RainTime"};
  return kNames;
}
// "Day", "Night", "Rain" (as a level entry names them) or the enumeration's own names; nothing
// for anything else.
std::optional<DayType> ParseDayType(std::string_view name);

class DayAndNightSystem : public Component {
 public:
  std::string DaySky = "Day", NightSky = "Night", RainSky = "Rain";  // sky presets
  glm::vec4 DayFog{0.75f, 0.85f, 0.92f, 1.f}, NightFog{0.1f, 0.14f, 0.25f, 1.f},
      RainFog{0.4f, 0.44f, 0.48f, 1.f};
  float DayFogDepth = 0.0065f, NightFogDepth = 0.02f, RainFogDepth = 0.024f;
  float DayLightIntensity = 0.32f, NightLightIntensity = 0.24f, RainLightIntensity = 0.22f;
  glm::vec4 DayLightColor{0.63f, 0.69f, 0.78f, 1.f}, NightLightColor{0.38f, 0.44f, 0.63f, 1.f},
      RainLightColor{0.5f, 0.54f, 0.6f, 1.f};
  bool IsDay = false, IsNight = false, IsRainy = false;       // what the scene is meant for; informative
  DayType sceneDefault = DayType::DayTime;                    // the preset of a level whose entry names none
  ObjectRef rain;                                             // the rain shower, on only in the rain preset
  std::vector<ObjectRef> DaySounds, NightSounds, RainSounds;  // on only in their own preset
  float rainHeight = 12.f;                                    // metres above the hero the shower falls from

  static inline DayType _dayType = DayType::DayTime;

  void OnCreate() override;
  // Keeps the shower over the hero (tag "Player"), wherever he goes.
  void OnLateUpdate() override;
  // Applies the preset `_dayType` selects.
  void SetType();
  void Fields(FieldVisitor& v) override;

  static DayAndNightSystem* Find(World& world);
};

}  // namespace bf::game
