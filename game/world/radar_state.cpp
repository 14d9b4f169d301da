/*
 * Writes the radar's marker count and the arrow's target into a JSON object. The arrow's three
 * keys are written even without a world, an arrow or a target, as null, so readers can rely on
 * finding them.
 */
#include "world/radar_state.h"

#include "bf/core/world.h"
#include "world/arrow_controller.h"
#include "world/binnacle_script.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bf::game {

void WriteRadarState(nlohmann::json& s) {
  // A marker counts only while both its icon and its owner still exist.
  s["radarMarkers"] = std::count_if(BinnacleScript::radarMarkers.begin(), BinnacleScript::radarMarkers.end(),
                                    [](const RadarObject& m) { return m.icon() && m.owner(); });
  const World* world = World::CurrentOrNull();
  const ArrowController* arrow = world ? world->FindObjectOfType<ArrowController>() : nullptr;
  const GameObject* target = arrow ? arrow->target.Get() : nullptr;
  s["arrowTarget"] = target ? nlohmann::json(target->name()) : nlohmann::json(nullptr);
  s["arrowTargetTag"] = target ? nlohmann::json(target->tag()) : nlohmann::json(nullptr);
  s["arrowTargetDistance"] = target ? nlohmann::json(arrow->distance) : nlohmann::json(nullptr);
}

}  // namespace bf::game
