#include "world/animal_behaviour.h"

#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/navigation/scene/nav_mesh_agent.h"
#include "bf/navigation/scene/nav_mesh_queries.h"
#include "world/scene_bridge.h"

#include <glm/geometric.hpp>

namespace bf::game {
namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void AnimalBehaviour::Fields(FieldVisitor& v) {
  v("PointsArray", PointsArray);
}

void AnimalBehaviour::OnStart() {
  // Each animal's own stream from the run's seed and its name, so that a herd replays the same
  // whatever else the scene creates before it.
  uint64_t byName = 0xcbf29ce484222325ULL;
  for (const char c : gameObject().name())
    byName = (byName ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  random_ = Random::Stream(byName * 0x9E3779B97F4A7C15ULL);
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
}

// Drawn among all children, the current one included: one drawn again while the animal stands
// within reach of it is replaced on the next frame.
void AnimalBehaviour::ChooseNextPoint() {
  GameObject* parent = PointsArray.Get();
  const int count = parent ? parent->transform().childCount() : 0;
  if (count == 0) return;
  Transform* spot = parent->transform().GetChild(random_.Range(0, count));
  point_ = ObjectRef(&spot->gameObject());
  if (!agent_ || agent_->SetDestination(spot->position())) return;
  // A waypoint just off the mesh (on a rock, in the water) is walked to from the nearest ground,
  // rather than leaving the animal standing for good.
  if (const auto ground = navigation::NavMesh::SamplePosition(spot->position(), kOffMeshSearch))
    agent_->SetDestination(ground->position);
}

void AnimalBehaviour::OnLateUpdate() {
  const GameObject* spot = point_.Get();
  // Reached: within reach of the waypoint, or at the end of the way to the ground nearest one
  // that lies off the mesh.
  const bool reached =
      spot && (FlatDistance(spot->transform().position(), transform().position()) < kArriveDistance ||
               (agent_ && !agent_->hasPath()));
  if (!spot || reached) ChooseNextPoint();
}

void AnimalBehaviour::OnTriggerEnter(GameObject& other) {
  if (other.CompareTag("Player")) Run();
}

void AnimalBehaviour::OnTriggerExit(GameObject& other) {
  if (other.CompareTag("Player")) Walk();
}

}  // namespace bf::game
