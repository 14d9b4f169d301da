/*
 * Chooses what the guide arrow points at and turns the arrow towards it. OnUpdate keeps the target
 * fresh by calling getTarget, which gathers the level's candidates, takes the nearest and falls
 * back to the object tagged as the fence. OnLateUpdate then only reads `target` to set the
 * rotation. Wanted is the one rule for what counts, used both to gather candidates and to drop a
 * target that no longer qualifies.
 */
#include "world/arrow_controller.h"

#include "bf/core/time.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "flow/tags.h"
#include "level/level_rules.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <limits>

namespace bf::game {

namespace {

constexpr std::string_view kFinish = "Finish";
constexpr std::string_view kFriend = "Friend";
constexpr std::string_view kFruits = "Fruits";

// Whether `object` is one of the things the arrow leads to on `level`.
bool Wanted(const GameObject& object, int level) {
  // In a race only the finish counts, found by its name and not by a tag.
  if (LevelRules::IsRaceLevel(level)) return object.name() == kFinish;
  if (object.CompareTag(Tags::NPC) || object.CompareTag(kFriend)) return true;
  if (object.CompareTag(Tags::enemy)) return LevelRules::KillIsQuestStep(level);
  if (object.CompareTag(kFruits)) return LevelRules::FruitIsQuestStep(level);
  return false;
}

// Height is ignored, so something on a cliff straight above counts as near.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void ArrowController::Fields(FieldVisitor& v) {
  v("arrow_renderer", arrow_renderer);
  v("target", target);
  v("distance", distance);
  v("retargetInterval", retargetInterval);
}

void ArrowController::OnStart() {
  Invoke("getTarget", 1.f);
}

void ArrowController::OnUpdate() {
  sinceChoice_ += Time::deltaTime();
  const GameObject* t = target.Get();
  // A target that has gone, is switched off or has stopped counting is replaced at once, without
  // waiting for the interval. While nothing at all can be found, the search runs again each frame.
  if (!t || !t->activeInHierarchy() || !StillWanted(*t)) {
    getTarget();
    return;
  }
  if (sinceChoice_ >= retargetInterval) getTarget();
}

void ArrowController::OnLateUpdate() {
  // After the hero has moved this frame, so the arrow leaves the frame pointing from where he is.
  const GameObject* t = target.Get();
  if (!t || !t->activeInHierarchy()) return;
  const glm::vec3 from = transform().position();
  const glm::vec3 to = t->transform().position();
  // With the target straight above or below there is no direction to take. atan2(0, 0) would give
  // 0 and snap the arrow towards +z, so it keeps its last heading.
  if (GroundDistance(from, to) < 1e-4f) return;
  // Face the target, then keep only the turn about the vertical axis.
  const float yaw = std::atan2(to.x - from.x, to.z - from.z);
  // The yaw is 0 towards +z and a quarter turn towards +x.
  transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  transform().SetLocalEulerAngles({0.f, transform().localEulerAngles().y, 0.f});
}

void ArrowController::getTarget() {
  sinceChoice_ = 0.f;
  const World& world = gameObject().world();
  const GameObject* hero = world.FindWithTag(Tags::player);
  // Distances are measured from the hero, or from the arrow itself when no hero is found.
  const glm::vec3 from = hero ? hero->transform().position() : transform().position();
  GameObject* chosen = Nearest(Candidates(world, Constants::selectedLevel), from);
  if (!chosen) chosen = world.FindWithTag(Tags::Fence);
  target = chosen ? chosen->ref() : ObjectRef{};
  // With nothing chosen, `distance` keeps its previous value, so read it only together with a set
  // `target`.
  if (chosen) distance = GroundDistance(from, chosen->transform().position());
}

void ArrowController::EnableArrow() {
  if (GameObject* a = arrow_renderer.Get()) a->SetActive(true);
}

void ArrowController::DisableArrow() {
  if (GameObject* a = arrow_renderer.Get()) a->SetActive(false);
}

std::vector<GameObject*> ArrowController::Candidates(const World& world, int level) {
  std::vector<GameObject*> out;
  if (LevelRules::IsRaceLevel(level)) {
    if (GameObject* finish = world.Find(kFinish)) out.push_back(finish);
    return out;
  }
  for (std::string_view tag : {Tags::NPC, Tags::enemy, kFriend, kFruits})
    for (GameObject* o : world.FindAllWithTag(tag))
      if (Wanted(*o, level)) out.push_back(o);
  return out;
}

GameObject* ArrowController::Nearest(const std::vector<GameObject*>& candidates, const glm::vec3& from) {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* c : candidates) {
    const float d = GroundDistance(from, c->transform().position());
    // The strict comparison lets the earlier candidate win a tie, so the tag order in Candidates
    // decides between equals.
    if (d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

bool ArrowController::StillWanted(const GameObject& object) const {
  // The fence is never a candidate. Without this test it would be dropped and searched for again
  // every frame; as it is, it stays until the next timed choice finds something better.
  return object.CompareTag(Tags::Fence) || Wanted(object, Constants::selectedLevel);
}

}  // namespace bf::game
