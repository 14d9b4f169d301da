/*
 * Writes a snapshot of the running world into the caller's JSON object. One writer covers the
 * camera and the hero's place on screen, the other the hero, the NPCs and whether the autoplayer
 * is on. Both only read the world and set separate keys, so either may run first or alone.
 */
#include "player/character_state.h"

#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "player/bot.h"
#include "player/player_controller.h"
#include "player/swipe_controller.h"
#include "world/enemy_ai.h"
#include "world/level_link.h"

#include <nlohmann/json.hpp>

namespace bf::game {
namespace {
nlohmann::json Position(const GameObject& o) {
  const glm::vec3 p = o.transform().position();
  return nlohmann::json::array({p.x, p.y, p.z});
}
nlohmann::json Vec(const glm::vec3& v) {
  return nlohmann::json::array({v.x, v.y, v.z});
}
}  // namespace

void WriteViewState(nlohmann::json& s) {
  const World& world = World::Current();
  const Camera* camera = SwipeController::ViewCamera(world);
  if (!camera) {
    s["camera"] = nullptr;
    return;
  }
  const Transform& eye = camera->transform();
  s["camera"] = {
      {"position", Vec(eye.position())}, {"forward", Vec(eye.forward())}, {"fovY", camera->fieldOfView}};
  const GameObject* hero = level::Hero();
  if (!hero) return;
  // Where his chest shows, as for the NPCs; nothing when he is behind the camera.
  const glm::vec3 p = camera->WorldToScreenPoint(hero->transform().position() + glm::vec3(0.f, 1.f, 0.f));
  // The y axis is flipped to count from the top: at a screen height of 1080, a y of 300 becomes
  // 780. With no hero, or one behind the camera, the key is not written at all, so an object used
  // again keeps its earlier value.
  if (p.z > 0.f) s["heroScreen"] = {p.x, static_cast<float>(Application::screenHeight()) - p.y};
}

void WriteCharacterState(nlohmann::json& s) {
  World& world = World::Current();
  if (GameObject* hero = level::Hero()) {
    const PlayerController* body = hero->GetComponentInChildren<PlayerController>(true);
    s["hero"] = {{"position", Position(*hero)},
                 {"health", level::HeroHealth()},
                 {"dead", body && body->isDead},
                 {"attacking", body && body->isAttacking}};
  } else {
    s["hero"] = nullptr;
  }
  nlohmann::json npcs = nlohmann::json::array();
  // Inactive NPCs are listed too; their "active" entry tells them apart.
  for (enemyAI* npc : world.FindObjectsOfType<enemyAI>(true)) {
    const GameObject& o = npc->gameObject();
    npcs.push_back({{"name", o.name()},
                    {"tag", o.tag()},
                    {"position", Position(o)},
                    {"health", npc->EnemyHealth},
                    {"active", o.activeInHierarchy()}});
  }
  s["npcs"] = std::move(npcs);
  s["bot"] = BotEnabled();
}

}  // namespace bf::game
