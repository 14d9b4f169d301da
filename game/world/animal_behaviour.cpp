#include "world/animal_behaviour.h"

#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/navigation/scene/nav_mesh_agent.h"
#include "bf/navigation/scene/nav_mesh_queries.h"
#include "world/level_link.h"
#include "world/scene_bridge.h"
#include "world/world_bounds.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace bf::game {
namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec3(a.x - b.x, 0.f, a.z - b.z));
}

glm::vec3 Turned(const glm::vec3& dir, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {dir.x * c + dir.z * s, 0.f, -dir.x * s + dir.z * c};
}

}  // namespace

void AnimalBehaviour::Fields(FieldVisitor& v) {
  v("PointsArray", PointsArray);
  v("grazeMin", grazeMin);
  v("grazeMax", grazeMax);
  v("fleeDistance", fleeDistance);
  v("wariness", wariness);
}

void AnimalBehaviour::OnStart() {
  random_ = Random::Stream(gameObject().id() * 0x9E3779B97F4A7C15ULL);
  agent_ = gameObject().GetComponent<navigation::NavMeshAgent>();
  if (agent_) agent_->angularSpeed = kTurnSpeed;
  Walk();
  ChooseNextPoint();
}

void AnimalBehaviour::Walk() {
  mode_ = Mode::Walking;
  scene::SetTrigger(gameObject(), "Walk");
  if (agent_) agent_->speed = kWalkSpeed;
}

void AnimalBehaviour::Run() {
  mode_ = Mode::Running;
  scene::SetTrigger(gameObject(), "Run");
  if (agent_) agent_->speed = kRunSpeed;
  replanIn_ = 0.f;  // run at once, away from where the hero is now
}

void AnimalBehaviour::Graze() {
  mode_ = Mode::Grazing;
  scene::SetTrigger(gameObject(), "Idle");
  if (agent_) agent_->ResetPath();
  grazeLeft_ = random_.Range(grazeMin, std::max(grazeMin, grazeMax));
}

// A spot is drawn among all children, the current one included; one that cannot be reached gives
// way to another, and a herd without any reachable spot grazes where it stands and tries again.
void AnimalBehaviour::ChooseNextPoint() {
  GameObject* parent = PointsArray.Get();
  const int count = parent ? parent->transform().childCount() : 0;
  if (count == 0) return;
  for (int attempt = 0; attempt < count; ++attempt) {
    Transform* spot = parent->transform().GetChild(random_.Range(0, count));
    point_ = ObjectRef(&spot->gameObject());
    walkedToPoint_ = FlatDistance(spot->position(), transform().position()) >= kArriveDistance;
    if (!agent_ || HeadFor(spot->position())) return;
  }
  Graze();
}

bool AnimalBehaviour::HeadFor(const glm::vec3& target) {
  if (agent_->SetDestination(target)) return true;
  const auto ground = navigation::NavMesh::SamplePosition(target, kOffMeshSearch);
  return ground && agent_->SetDestination(ground->position);
}

void AnimalBehaviour::Sense() {
  GameObject* hero = hero_.Get();
  if (!hero || !hero->CompareTag("Player")) {
    hero = level::Hero();
    hero_ = ObjectRef(hero);
  }
  if (!hero) return;
  const float d = FlatDistance(hero->transform().position(), transform().position());
  if (mode_ != Mode::Running && d < wariness)
    Run();
  else if (mode_ == Mode::Running && d > wariness + kCalmMargin)
    CalmDown();
}

void AnimalBehaviour::OnLateUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0.f) return;  // paused
  Sense();
  switch (mode_) {
    case Mode::Running:
      replanIn_ -= dt;
      if (replanIn_ <= 0.f) Flee();
      return;
    case Mode::Grazing:
      grazeLeft_ -= dt;
      if (grazeLeft_ <= 0.f) {
        Walk();
        ChooseNextPoint();
      }
      return;
    case Mode::Walking:
      break;
  }
  GameObject* spot = point_.Get();
  if (!spot) {
    ChooseNextPoint();
    return;
  }
  // Reached: near the spot, or at the nearest ground to a spot that lies off the mesh.
  const bool near = FlatDistance(spot->transform().position(), transform().position()) < kArriveDistance;
  if (!near && (!agent_ || agent_->hasPath())) {
    walkedToPoint_ = true;
    return;
  }
  // Arrived after a walk: graze. A spot drawn again while standing on it is replaced at once
  // (a herd with a single spot grazes on it again instead).
  const bool onlySpot = PointsArray && PointsArray->transform().childCount() == 1;
  if ((walkedToPoint_ || onlySpot) && grazeMax > 0.f)
    Graze();
  else
    ChooseNextPoint();
}

std::array<glm::vec3, 7> AnimalBehaviour::FleeCandidates(const glm::vec3& self, const glm::vec3& hero) const {
  glm::vec3 away(self.x - hero.x, 0.f, self.z - hero.z);
  if (glm::length(away) < 1e-3f) {
    const glm::vec3 facing = transform().forward();
    away = glm::vec3(facing.x, 0.f, facing.z);
    if (glm::length(away) < 1e-3f) away = {0.f, 0.f, 1.f};
  }
  // Each animal of a herd bears off a little its own way, so that a herd startled together
  // spreads out rather than running as one heap (agents do not avoid each other).
  const float spread = static_cast<float>(static_cast<int>(gameObject().id() % 5) - 2) * 8.f;
  away = Turned(glm::normalize(away), spread);
  std::array<glm::vec3, 7> out{};
  const std::array<float, 7> turns{0.f, 40.f, -40.f, 80.f, -80.f, 120.f, -120.f};
  for (size_t i = 0; i < turns.size(); ++i) out[i] = self + Turned(away, turns[i]) * fleeDistance;
  return out;
}

std::optional<glm::vec3> AnimalBehaviour::Confined(const glm::vec3& target) {
  glm::vec3 p = target;
  if (const WorldBounds* bounds = gameObject().world().FindObjectOfType<WorldBounds>()) {
    const glm::vec3 c = bounds->transform().position();
    const float hx = std::max(0.f, bounds->halfExtents.x - kBoundsMargin);
    const float hz = std::max(0.f, bounds->halfExtents.y - kBoundsMargin);
    p.x = std::clamp(p.x, c.x - hx, c.x + hx);
    p.z = std::clamp(p.z, c.z - hz, c.z + hz);
  }
  const auto ground = navigation::NavMesh::SamplePosition(p, kOffMeshSearch);
  if (!ground) return std::nullopt;
  return ground->position;
}

// A fresh escape route, taken every kFleeReplan seconds while the hero stays close: of the
// candidates that lie on ground inside the level, the one that ends farthest from the hero and
// that the animal can reach. Straight away wins in the open; at an edge or a wall the turned ones
// take over, and in a corner the run goes past the hero along the edge. With nowhere better to go
// it makes for the grazing spot farthest from the hero.
void AnimalBehaviour::Flee() {
  replanIn_ = kFleeReplan;
  const GameObject* hero = hero_.Get();
  if (!agent_ || !hero) return;
  const glm::vec3 self = transform().position();
  const glm::vec3 from = hero->transform().position();
  const float now = FlatDistance(self, from);
  std::vector<std::pair<float, glm::vec3>> targets;
  for (const glm::vec3& candidate : FleeCandidates(self, from)) {
    const std::optional<glm::vec3> target = Confined(candidate);
    if (target && FlatDistance(*target, from) > now + 0.5f)
      targets.emplace_back(FlatDistance(*target, from), *target);
  }
  std::stable_sort(targets.begin(), targets.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, target] : targets)
    if (agent_->SetDestination(target)) return;
  GameObject* parent = PointsArray.Get();
  if (!parent) return;
  const Transform* farthest = nullptr;
  for (const Transform* spot : parent->transform().children())
    if (!farthest || FlatDistance(spot->position(), from) > FlatDistance(farthest->position(), from))
      farthest = spot;
  if (farthest) HeadFor(farthest->position());
}

// The hero gone: it walks on to the spot it had chosen.
void AnimalBehaviour::CalmDown() {
  Walk();
  if (GameObject* spot = point_.Get()) {
    if (agent_ && !HeadFor(spot->transform().position())) ChooseNextPoint();
  } else {
    ChooseNextPoint();
  }
}

}  // namespace bf::game
