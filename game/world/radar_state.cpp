/*
 * Copies the radar's and the arrow's current condition into a JSON object without changing any
 * game state. The marker count comes from BinnacleScript's static list, the rest from an
 * ArrowController looked up in the current world. With no world, arrow or target the matching keys
 * are written as null, so a reader finds the same top-level keys after each call.
 */
#include "world/radar_state.h"

#include "bf/core/world.h"
#include "world/arrow_controller.h"
#include "world/binnacle_script.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace bf::game {

void WriteRadarState(nlohmann::json& s) {
  s["radarMarkers"] = std::count_if(BinnacleScript::radarMarkers.begin(), BinnacleScript::radarMarkers.end(),
                                    [](const RadarObject& m) { return m.icon() && m.owner(); });
  const World* world = World::CurrentOrNull();
  const ArrowController* arrow = world ? world->FindObjectOfType<ArrowController>() : nullptr;
  const GameObject* target = arrow ? arrow->target.Get() : nullptr;
  s["arrowTarget"] = target ? nlohmann::json(target->name()) : nlohmann::json(nullptr);
  s["arrowTargetTag"] = target ? nlohmann::json(target->tag()) : nlohmann::json(nullptr);
  s["arrowTargetDistance"] = target ? nlohmann::json(arrow->distance) : nlohmann::json(nullptr);
  // The arrow as the player sees it: whether it shows, what it names, and where its visible model
  // points along the ground.
  if (!arrow) {
    s["arrow"] = nullptr;
    return;
  }
  // With no renderer object set, the arrow's own object supplies visibility and direction.
  const GameObject* model = arrow->arrow_renderer.Get();
  const GameObject& shown = model ? *model : arrow->gameObject();
  nlohmann::json a = {{"visible", arrow->isActiveAndEnabled() && shown.activeInHierarchy()},
                      {"target", target ? nlohmann::json(target->name()) : nlohmann::json(nullptr)}};
  if (target) {
    const glm::vec3 p = target->transform().position();
    a["targetPosition"] = {p.x, p.y, p.z};
  }
  const glm::vec3 f = shown.transform().forward();
  // A forward of (0.6, 0.8, 0) has ground length 0.6 and gives (1, 0, 0); a vertical one has no
  // ground direction, so the key is left out.
  if (const float len = std::hypot(f.x, f.z); len > 1e-6f) a["direction"] = {f.x / len, 0.f, f.z / len};
  s["arrow"] = std::move(a);
}

}  // namespace bf::game
