#pragma once
// A small world for the characters' rules: physics installed, a ground slab, a hero built in code
// (movement, combat, health, capsule) and NPCs with a capsule and the enemy controller. No level hub:
// the calls the characters make on the level are recorded by the level link's stand-in.
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/ui/joystick.h"
#include "player/health.h"
#include "player/player_controller.h"
#include "player/player_movement.h"
#include "world/enemy_ai.h"
#include "world/level_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bf::test {

class CharacterFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `frames` frames of 1/60 s.
  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // An NPC with the enemy controller standing at `position`, tagged `tag` on layer "Enemy".
  GameObject& AddNpc(const std::string& name, const glm::vec3& position, const std::string& tag = "Enemy",
                     int health = 100);
  // A sphere trigger at `position` (fruit, a finish line, a friend's greeting zone).
  GameObject& AddTrigger(const std::string& name, const std::string& tag, const glm::vec3& position,
                         float radius);

  std::unique_ptr<World> world;
  GameObject* hero = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::PlayerController* controller = nullptr;
  game::Health* health = nullptr;
  ui::Joystick* stick = nullptr;
};

}  // namespace bf::test
