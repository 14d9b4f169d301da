/*
 * Both calls quietly do nothing when runEffect yields no object, and a repeated start leaves
 * running particles undisturbed.
 */
#include "player/player_effects_controller.h"

#include "world/scene_bridge.h"

namespace bf::game {

void PlayerEffectsController::playRunEffect() {
  GameObject* effect = runEffect.Get();
  if (effect && !scene::ParticlesPlaying(*effect)) scene::PlayParticles(*effect);
}

void PlayerEffectsController::stopRunEffect() {
  if (GameObject* effect = runEffect.Get()) scene::StopParticles(*effect);
}

}  // namespace bf::game
