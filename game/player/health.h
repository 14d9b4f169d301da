#pragma once
// The hero's health entry point, on the hero's root: fruit, kills and friendships add health, an
// enemy's landed blow takes 10. The value itself is the level hub's hero health.
#include "bf/core/component.h"
#include "world/hero.h"

namespace bf::game {

class PlayerController;

class Health : public Component, public HeroHealth {
 public:
  Ref<PlayerController> playerController;  // the hero's combat component

  void Fields(FieldVisitor& v) override { v("playerController", playerController); }
  void OnStart() override;

  // Adds `value` health points (no upper bound) and redraws the HUD's bar.
  void AddHealth(int value) override;
  // One enemy blow: -10, then a hit reaction, or death and the level's failure. Ignored once dead.
  void PHealth() override;
};

}  // namespace bf::game
