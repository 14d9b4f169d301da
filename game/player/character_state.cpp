/*
 * Adds the hero, the NPC list and the autoplayer's state to a JSON object the caller owns, reading
 * them from the current world at the moment of the call.
 */
#include "player/character_state.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "player/bot.h"
#include "player/player_controller.h"
#include "world/enemy_ai.h"
#include "world/level_link.h"

#include <nlohmann/json.hpp>

namespace bf::game {
namespace {
nlohmann::json Position(const GameObject& o) {
  const glm::vec3 p = o.transform().position();
  return nlohmann::json::array({p.x, p.y, p.z});
}
}  // namespace

void WriteCharacterState(nlohmann::json& s) {
  World& world = World::Current();
  // Without a hero the key is still written, as null, so the output has the same keys in both
  // cases.
  if (GameObject* hero = level::Hero()) {
    // With no PlayerController on or below the hero, "dead" and "attacking" both read false.
    const PlayerController* body = hero->GetComponentInChildren<PlayerController>(true);
    s["hero"] = {{"position", Position(*hero)},
                 {"health", level::HeroHealth()},
                 {"dead", body && body->isDead},
                 {"attacking", body && body->isAttacking}};
  } else {
    s["hero"] = nullptr;
  }
  nlohmann::json npcs = nlohmann::json::array();
  // Inactive NPCs are listed too, hence the "active" field.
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
