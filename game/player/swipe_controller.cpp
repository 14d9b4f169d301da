#include "player/swipe_controller.h"

#include "audio/world_sounds.h"
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/layers.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/collider.h"
#include "bf/physics/scene/physics.h"
#include "player/thrown_weapon.h"
#include "world/level_link.h"

#include <cmath>
#include <limits>
#include <optional>

namespace bf::game {
namespace {
constexpr std::string_view kWeaponsTag = "Weapons";
constexpr int kWeaponsLayer = LayerByName("TransparentFX");

void SetCollidersEnabled(GameObject& object, bool enabled) {
  for (physics::Collider* c : object.GetComponents<physics::Collider>()) c->SetEnabled(enabled);
}

glm::vec3 InHeroAxes(const GameObject& hero, const glm::vec3& offset) {
  const Transform& t = hero.transform();
  return t.position() + t.right() * offset.x + glm::vec3(0.f, offset.y, 0.f) + t.forward() * offset.z;
}
}  // namespace

void SwipeController::Fields(FieldVisitor& v) {
  v("minSwipePixels", minSwipePixels);
  v("pickUpReach", pickUpReach);
  v("handOffset", handOffset);
  v("releaseOffset", releaseOffset);
  v("aimReach", aimReach);
}

void SwipeController::OnStart() {
  // Weapons lie on their own layer, which the characters walk through: a stone in the grass must
  // not stop anyone, and one leaving the hero's hand must not knock against him.
  for (const char* layer : {"Player", "Enemy", "Friend"})
    physics::Physics::IgnoreLayerCollision(kWeaponsLayer, LayerByName(layer));
}

void SwipeController::OnPointerDown(const ui::PointerEvent& e) {
  // The weapon nearest the hero is the one he reaches for; with no hero (a bare fixture) any one.
  World& world = gameObject().world();
  const GameObject* hero = level::Hero();
  GameObject* weapon = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (GameObject* w : world.FindAllWithTag(kWeaponsTag)) {
    if (!w->GetComponent<physics::Rigidbody>()) continue;
    const float d = hero ? glm::distance(w->transform().position(), hero->transform().position()) : 0.f;
    if (d < nearest) {
      nearest = d;
      weapon = w;
    }
  }
  if (!weapon) return;  // the last weapon and start point stay
  throwableObject = Ref<physics::Rigidbody>(weapon->GetComponent<physics::Rigidbody>());
  initalPosition = e.position;
  if (hero && nearest <= pickUpReach && carried_.Get() != weapon) Carry(*weapon);
}

void SwipeController::OnPointerUp(const ui::PointerEvent& e) {
  finalPosition = e.position;
  const float pixels = glm::distance(initalPosition, finalPosition);
  physics::Rigidbody* body = throwableObject.Get();
  if (!(pixels > minSwipePixels) || !body) return;  // a tap or a short drag throws nothing
  Throw(*body, e.position, pixels);
}

void SwipeController::Carry(GameObject& weapon) {
  if (GameObject* held = carried_.Get(); held && held != &weapon) {
    SetCollidersEnabled(*held, true);  // let go of the one in the hand: it drops where he stands
    if (auto* body = held->GetComponent<physics::Rigidbody>()) body->isKinematic = false;
  }
  carried_ = ObjectRef(&weapon);
  if (auto* body = weapon.GetComponent<physics::Rigidbody>()) body->isKinematic = true;
  // In the hand it would push the hero's own capsule about.
  SetCollidersEnabled(weapon, false);
  log::Info("The hero takes up '{}'", weapon.name());
  OnLateUpdate();
}

void SwipeController::OnLateUpdate() {
  GameObject* weapon = carried_.Get();
  const GameObject* hero = level::Hero();
  if (!weapon || !hero) return;
  weapon->transform().SetPosition(InHeroAxes(*hero, handOffset));
  weapon->transform().SetRotation(hero->transform().rotation());
}

void SwipeController::Throw(physics::Rigidbody& body, glm::vec2 releasePosition, float pixels) {
  GameObject& weapon = body.gameObject();
  weapon.SetTag("Untagged");  // the next press no longer finds it lying about
  if (carried_.Get() == &weapon) {
    carried_ = ObjectRef();
    if (const GameObject* hero = level::Hero())
      weapon.transform().SetPosition(InHeroAxes(*hero, releaseOffset));
    SetCollidersEnabled(weapon, true);
  }
  hit = AimPoint(releasePosition, weapon);
  const glm::vec3 to = hit - weapon.transform().position();
  const float yaw = (to.x == 0.f && to.z == 0.f) ? weapon.transform().eulerAngles().y
                                                 : glm::degrees(std::atan2(to.x, to.z));
  weapon.transform().SetEulerAngles({0.f, yaw, 0.f});
  body.isKinematic = false;
  const glm::vec2 k = ImpulseFor(pixels);
  body.AddForce(weapon.transform().forward() * k.x + weapon.transform().up() * k.y,
                physics::ForceMode::kImpulse);
  if (auto* flight = weapon.GetComponent<ThrownWeapon>()) flight->Launch();
  PlayWorldSound(weapon, worldsound::kSwing, 0.9f);
  log::Info("The hero throws '{}' ({:.0f} px swipe) at ({:.1f}, {:.1f}, {:.1f})", weapon.name(), pixels,
            hit.x, hit.y, hit.z);
}

const Camera* SwipeController::ViewCamera(const World& world) {
  const Camera* best = nullptr;
  for (const Camera* c : world.FindObjectsOfType<Camera>()) {
    if (!c->enabled() || c->orthographic || c->rect != glm::vec4(0.f, 0.f, 1.f, 1.f)) continue;
    if (!best || c->depth >= best->depth) best = c;
  }
  return best ? best : Camera::main();
}

glm::vec3 SwipeController::AimPoint(glm::vec2 screenPosition, const GameObject& weapon) const {
  const Camera* camera = ViewCamera(gameObject().world());
  if (!camera) return glm::vec3(0.f);
  const auto flipped =
      glm::vec2(screenPosition.x, static_cast<float>(Application::screenHeight()) - screenPosition.y);
  const gfx::Ray ray = camera->ScreenPointToRay(flipped);
  glm::vec3 origin = ray.origin;
  std::optional<glm::vec3> met;
  // Trigger volumes (a fruit's reach, a greeting zone) are not things to aim at, nor is the weapon,
  // nor the hero himself: the camera looks past his shoulder at a bandit close in front of him.
  const GameObject* hero = level::Hero();
  const auto partOf = [](const GameObject* o, const GameObject* whole) {
    return o && whole && (o == whole || o->transform().IsChildOf(whole->transform()));
  };
  for (int tries = 0; tries < 4; ++tries) {
    const auto found = physics::Physics::Raycast(origin, ray.direction, 1000.f, physics::kAllLayers,
                                                 physics::QueryTriggers::kIgnore);
    if (!found) break;
    const GameObject* o = found->gameObject;
    if (!partOf(o, &weapon) && !partOf(o, hero)) {
      if (o && o->GetComponent<physics::CharacterController>()) return found->point;  // right on him
      met = found->point;
      break;
    }
    origin = found->point + ray.direction * 0.05f;
  }
  const float metAt = met ? glm::dot(*met - ray.origin, ray.direction) : 1000.f;
  if (const auto near = NearestCharacterAlong(ray.origin, ray.direction, metAt)) return *near;
  return met.value_or(glm::vec3(0.f));
}

std::optional<glm::vec3> SwipeController::NearestCharacterAlong(glm::vec3 origin, glm::vec3 direction,
                                                                float before) const {
  // Flat distances from the ray to each character's upright axis; the ray's point at the nearest
  // approach must also lie within his height (give or take the reach).
  const glm::vec2 flatDir(direction.x, direction.z);
  const float flatLength2 = glm::dot(flatDir, flatDir);
  if (flatLength2 < 1e-6f) return std::nullopt;  // looking straight down or up
  const GameObject* hero = level::Hero();
  std::optional<glm::vec3> best;
  float bestAt = before;
  for (const physics::CharacterController* c :
       gameObject().world().FindObjectsOfType<physics::CharacterController>()) {
    const GameObject& o = c->gameObject();
    if (&o == hero || !c->enabled() || !o.activeInHierarchy()) continue;
    const glm::vec3 centre = o.transform().position() + c->center;
    const glm::vec2 flatTo(centre.x - origin.x, centre.z - origin.z);
    // The ray's parameter (metres, its direction being a unit vector) at the flat nearest approach.
    const float at = glm::dot(flatTo, flatDir) / flatLength2;
    if (at <= 0.f || at >= bestAt) continue;
    const glm::vec3 point = origin + direction * at;
    if (glm::distance(glm::vec2(point.x, point.z), glm::vec2(centre.x, centre.z)) > aimReach) continue;
    if (std::abs(point.y - centre.y) > c->height * 0.5f + aimReach) continue;
    best = point;
    bestAt = at;
  }
  return best;
}

}  // namespace bf::game
