/*
 * Turns a thrown weapon's flight into at most one blow, and reports weapons and NPC screen
 * positions to the level state. SwipeController launches the flight; each update then searches the
 * stretch covered since the last one for an enemy. A hit, coming to rest or running out of time
 * all end in Land, after which updates do nothing until the next launch.
 */
#include "player/thrown_weapon.h"

#include "audio/world_sounds.h"
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/physics/scene/rigidbody.h"
#include "player/swipe_controller.h"
#include "world/enemy_ai.h"
#include "world/hero.h"
#include "world/level_link.h"
#include "world/scene_bridge.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace bf::game {

// The flight's own state is not listed, since Launch sets it afresh for each throw.
void ThrownWeapon::Fields(FieldVisitor& v) {
  v("damage", damage);
  v("hitRadius", hitRadius);
  v("mask", mask);
  v("trail", trail);
  v("maxFlightSeconds", maxFlightSeconds);
}

// Call this once the weapon stands at its release point: the position stored here starts the first
// sweep, and an earlier one would make the jump out of the hand count as flight.
void ThrownWeapon::Launch() {
  flying_ = true;
  flown_ = 0.f;
  lastPosition_ = transform().position();
  if (GameObject* t = trail.Get()) scene::PlayParticles(*t);
}

// Ends only the damage and the trail; the body goes on moving under physics.
void ThrownWeapon::Land() {
  flying_ = false;
  if (GameObject* t = trail.Get()) scene::StopParticles(*t);
}

void ThrownWeapon::OnUpdate() {
  if (!flying_) return;
  flown_ += Time::deltaTime();
  World& world = gameObject().world();
  const glm::vec3 from = lastPosition_, to = transform().position();
  lastPosition_ = to;
  // Points along the way since the last check, no farther apart than the reach of a hit.
  const int steps =
      std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / std::max(hitRadius, 0.05f))));
  enemyAI* enemy = nullptr;
  GameObject* struck = nullptr;
  // With a hitRadius of 0.5 and 1.2 m covered, ceil(2.4) gives 3 steps, tested at 0.4, 0.8 and 1.2
  // m. The start is skipped because the previous update ended there, and a weapon that has not
  // moved still gets one test.
  for (int i = 1; i <= steps && !enemy; ++i) {
    const glm::vec3 at = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
    for (GameObject* o : scene::OverlapSphere(world, at, hitRadius, mask)) {
      if (!o->CompareTag("Enemy")) continue;
      // The assignment is intended: an object tagged Enemy but lacking the component is passed
      // over, and a found one also stops the outer loop.
      if ((enemy = o->GetComponent<enemyAI>())) {
        struck = o;
        break;
      }
    }
  }
  if (enemy) {
    log::Info("'{}' is struck by a thrown '{}'", struck->name(), gameObject().name());
    enemy->GetHit(damage);
    if (GameObject* hero = level::Hero())
      if (HeroBody* body = hero->GetComponentInChildren<HeroBody>(true))
        body->ImpactEffect(struck->transform().position() + glm::vec3(0.f, 1.f, 0.f));
    PlayWorldSound(*struck, worldsound::kBlow);
    // One blow a throw: it glances off and falls.
    if (auto* rb = gameObject().GetComponent<physics::Rigidbody>()) rb->SetVelocity(rb->velocity() * -0.2f);
    Land();
    return;
  }
  // At rest on the ground (after a moment in the air) or flown too long: no longer dangerous.
  const auto* rb = gameObject().GetComponent<physics::Rigidbody>();
  // The 0.3 s wait keeps a weapon that has yet to pick up speed from landing at once. Without a
  // rigidbody, only a hit or the time limit ends the flight.
  const bool still = rb && glm::length(rb->velocity()) < 0.3f && flown_ > 0.3f;
  if (still || flown_ > maxFlightSeconds) Land();
}

void WriteWeaponState(nlohmann::json& state) {
  World& world = World::Current();
  const SwipeController* swipe = world.FindObjectOfType<SwipeController>();
  // Null when nothing is held, which makes "carried" false for every weapon below.
  const GameObject* carried = swipe ? swipe->carried() : nullptr;
  nlohmann::json weapons = nlohmann::json::array();
  for (ThrownWeapon* w : world.FindObjectsOfType<ThrownWeapon>()) {
    const GameObject& o = w->gameObject();
    const glm::vec3 p = o.transform().position();
    weapons.push_back({{"name", o.name()},
                       {"tag", o.tag()},
                       {"position", {p.x, p.y, p.z}},
                       {"flying", w->flying()},
                       {"carried", &o == carried}});
  }
  state["weapons"] = std::move(weapons);
  nlohmann::json screen = nlohmann::json::array();
  // The camera that throws are aimed through, so these points agree with where a swipe's release
  // would aim.
  const Camera* camera = SwipeController::ViewCamera(world);
  for (enemyAI* npc : world.FindObjectsOfType<enemyAI>()) {
    const GameObject& o = npc->gameObject();
    nlohmann::json at = nullptr;
    if (camera) {
      const glm::vec3 s = camera->WorldToScreenPoint(o.transform().position() + glm::vec3(0.f, 1.f, 0.f));
      // An NPC behind the camera keeps a null "screen". The flip gives top-left pixels like those
      // of pointer events: on a 1080 high screen, 300 from the bottom becomes 780.
      if (s.z > 0.f) at = {s.x, static_cast<float>(Application::screenHeight()) - s.y};
    }
    screen.push_back({{"name", o.name()}, {"screen", at}});
  }
  state["npcScreen"] = std::move(screen);
}

}  // namespace bf::game
