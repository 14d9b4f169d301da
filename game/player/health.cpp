/*
 * Changes the hero health held by the level hub, redraws the bar after each change and passes the
 * outcome of a blow to PlayerController.
 */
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
  level::SetHeroHealth(level::HeroHealth() + static_cast<float>(value));
  level::RefreshHealthBar();
}

void Health::PHealth() {
  PlayerController* controller = playerController.Get();
  if (controller && controller->isDead) return;
  level::SetHeroHealth(level::HeroHealth() - 10.f);
  level::RefreshHealthBar();
  // From 45 a blow leaves 35 and a hit reaction; from 10 it leaves 0 and he dies.
  if (level::HeroHealth() > 0.f) {
    if (controller) controller->HitAnimation();
    return;
  }
  if (controller) controller->DeathAnimation();
  level::LevelFail();
}

}  // namespace bf::game
