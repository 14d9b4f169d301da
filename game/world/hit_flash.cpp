/*
 * Brightens a character's mesh colours and restores them when the countdown in left_ runs out.
 * While left_ is above zero, saved_ holds the true colours.
 */
#include "world/hit_flash.h"

#include <glm/common.hpp>

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "world/scene_bridge.h"

namespace bf::game {

void HitFlash::Flash(GameObject& character) {
  HitFlash* flash = character.GetComponent<HitFlash>();
  if (!flash) flash = character.AddComponent<HitFlash>();
  flash->Start();
}

void HitFlash::Start() {
  // Colours are saved only when no flash is running; otherwise the brightened ones would be kept
  // as the true ones.
  if (left_ <= 0.f) {
    saved_ = scene::MeshColours(gameObject());
    std::vector<glm::vec4> bright = saved_;
    // With whiteness 0.6 a channel of 0.5 becomes 0.8.
    for (glm::vec4& c : bright) c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.f), whiteness), c.w);
    scene::SetMeshColours(gameObject(), bright);
  }
  left_ = seconds;
}

void HitFlash::OnUpdate() {
  if (left_ <= 0.f) return;
  left_ -= Time::deltaTime();
  if (left_ > 0.f) return;
  // Only the colour comes back: a camera fade that began during the flash keeps its alpha.
  std::vector<glm::vec4> now = scene::MeshColours(gameObject());
  for (size_t i = 0; i < now.size() && i < saved_.size(); ++i)
    now[i] = glm::vec4(glm::vec3(saved_[i]), now[i].w);
  scene::SetMeshColours(gameObject(), now);
}

}  // namespace bf::game
