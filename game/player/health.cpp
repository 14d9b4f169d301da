#include "player/health.h"

#include "bf/core/game_object.h"
#include "player/player_controller.h"
#include "world/level_link.h"

namespace bf::game {

void Health::OnStart() {
  if (!playerController)
    playerController = Ref<PlayerController>(gameObject().GetComponentInChildren<PlayerController>(true));
}

void Health::AddHealth(int value) {
  level::HealHero(static_cast<float>(value));
}

// The level's hub takes the points and, when this blow defeats the hero, fails the level; the
// hero shows the blow or falls.
void Health::PHealth() {
  PlayerController* controller = playerController.Get();
  if (controller && controller->isDead) return;
  const bool defeated = level::HitHero(10.f);
  if (!controller) return;
  if (defeated)
    controller->DeathAnimation();
  else if (level::HeroHealth() > 0.f)
    controller->HitAnimation();
}

}  // namespace bf::game
