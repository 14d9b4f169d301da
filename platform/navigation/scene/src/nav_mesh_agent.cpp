/*
 * Keeps a simulated walker and the object's transform in step on the current surface's mesh. Each
 * frame the walker is first re-seated if the transform is no longer where this code left it, then
 * takes one step along its path. That step is either written straight to the transform or handed
 * to a character controller, whose actual result is compared with the walker's position. The
 * position recorded at the end of the frame is what the next frame uses to detect outside
 * movement, so it has to be taken after the last move.
 */
#include "bf/navigation/scene/nav_mesh_agent.h"

#include <glm/geometric.hpp>

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/navigation/nav_mesh.h"
#include "bf/navigation/scene/nav_mesh_surface.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/physics_system.h"

namespace bf::navigation {
namespace {

glm::vec3 Horizontal(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace

const nav::NavMesh* NavMeshAgent::Mesh() {
  NavMeshSurface* surface = NavMeshSurface::Current();
  return surface ? surface->navMesh() : nullptr;
}

void NavMeshAgent::CopySettings() {
  agent_.speed = speed;
  agent_.angularSpeed = angularSpeed;
  agent_.acceleration = acceleration;
  agent_.stoppingDistance = stoppingDistance;
  agent_.autoBraking = autoBraking;
  agent_.isStopped = isStopped;
}

bool NavMeshAgent::FollowTransform(const nav::NavMesh& mesh) {
  const glm::vec3 position = transform().position();
  // Exact comparison is enough here: lastWritten_ holds a position read from the transform itself,
  // so any difference means something else moved the object.
  if (placed_ && position == lastWritten_) return true;
  const auto onMesh = mesh.SamplePosition(position, 2.0f * mesh.settings().agentHeight);
  if (!onMesh) {
    if (!reportedOffMesh_)
      log::Warning("NavMeshAgent on '{}': no navigation surface near ({}, {}, {})", gameObject().name(),
                   position.x, position.y, position.z);
    // Limits the warning to one per stay off the mesh; the flag clears once a surface point is
    // found again.
    reportedOffMesh_ = true;
    return false;
  }
  // Moved by someone else while walking: carry on to the same destination from the new place.
  const bool replan = placed_ && agent_.hasPath();
  const glm::vec3 destination = agent_.destination();
  // Warp drops the path and zeroes the speed, which is why the path state is read before it.
  agent_.Warp(*onMesh);
  agent_.SetRotation(transform().rotation());
  bodyOffset_ = Horizontal(position - *onMesh);
  if (replan) agent_.SetDestination(mesh, destination);
  placed_ = true;
  reportedOffMesh_ = false;
  // Stores the transform's own position, not the snapped point, because the transform is not moved
  // here. Storing the snapped point would make the next call see a move and snap again.
  lastWritten_ = position;
  return true;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  const nav::NavMesh* mesh = Mesh();
  if (mesh == nullptr || !FollowTransform(*mesh)) return false;
  return agent_.SetDestination(*mesh, target);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  const nav::NavMesh* mesh = Mesh();
  if (mesh == nullptr) return false;
  const auto onMesh = mesh->SamplePosition(position, 2.0f * mesh->settings().agentHeight);
  if (!onMesh) return false;
  agent_.Warp(*onMesh);
  transform().SetPosition(*onMesh);
  placed_ = true;
  lastWritten_ = transform().position();
  return true;
}

void NavMeshAgent::OnUpdate() {
  const float dt = Time::deltaTime();
  const nav::NavMesh* mesh = Mesh();
  // A zero dt, as when time is paused, must stop here because the step is divided by dt below.
  if (mesh == nullptr || dt <= 0.0f || !FollowTransform(*mesh)) return;
  CopySettings();
  const glm::vec3 before = agent_.position();
  agent_.Update(*mesh, dt);
  const glm::vec3 target = agent_.position();

  Transform& t = transform();
  physics::CharacterController* controller = gameObject().GetComponent<physics::CharacterController>();
  physics::PhysicsSystem* physicsSystem = physics::PhysicsSystem::Find(gameObject().world());
  // A controller that cannot move (no physics installed, or its data refused) would pin the walker.
  if (controller != nullptr && controller->enabled() && physicsSystem != nullptr &&
      physicsSystem->BodyOf(*controller).IsSet()) {
    // The body walks the agent's step with gravity; what it bumps into holds it back.
    controller->SimpleMove(Horizontal(target - before) / dt);
    const glm::vec3 reached = t.position();
    // Measures only how far the body strayed beyond its accepted offset. With radius 0.5 the limit
    // is 0.25 m: an offset of 0.3 m along x and a gap of 0.6 m give a drift of 0.3 m, so the
    // walker restarts from the body.
    const float drift = glm::length(Horizontal(reached - target) - bodyOffset_);
    if (drift > 0.5f * controller->radius) {
      const bool replan = agent_.hasPath();
      const glm::vec3 destination = agent_.destination();
      const glm::vec3 restart =
          mesh->SamplePosition(reached, 2.0f * mesh->settings().agentHeight).value_or(reached);
      agent_.Warp(restart);
      bodyOffset_ = Horizontal(reached - restart);
      if (replan) agent_.SetDestination(*mesh, destination);
    }
  } else {
    t.SetPosition(target);
  }
  // Without a horizontal step the transform keeps its rotation.
  if (updateRotation && glm::length(Horizontal(target - before)) > 0.0f) t.SetRotation(agent_.rotation());
  lastWritten_ = t.position();
}

void NavMeshAgent::Fields(FieldVisitor& v) {
  v("speed", speed);
  v("angularSpeed", angularSpeed);
  v("acceleration", acceleration);
  v("stoppingDistance", stoppingDistance);
  v("autoBraking", autoBraking);
  v("isStopped", isStopped);
  v("updateRotation", updateRotation);
}

}  // namespace bf::navigation
