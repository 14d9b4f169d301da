#include "trigger_dispatcher.h"

#include <vector>

#include "bf/core/game_object.h"
#include "bf/core/world.h"

namespace bf::physics::detail {
namespace {

// Components of a live, active object that is not being removed hear the call; the other object must still
// exist (a collider leaving because its object is being removed is still there during its OnDisable).
void Deliver(World& world, std::uint64_t receiverId, std::uint64_t otherId, bool enter) {
  GameObject* receiver = world.FindObject(receiverId);
  if (receiver == nullptr || receiver->pendingRemoval() || !receiver->activeInHierarchy()) return;
  std::vector<std::uint64_t> componentIds;
  for (const auto& component : receiver->components()) componentIds.push_back(component->id());
  for (std::uint64_t id : componentIds) {
    Component* component = world.FindComponent(id);
    GameObject* other = world.FindObject(otherId);
    if (other == nullptr) return;
    if (component == nullptr || !component->enabled() || &component->gameObject() != receiver) continue;
    if (enter)
      component->OnTriggerEnter(*other);
    else
      component->OnTriggerExit(*other);
  }
}

}  // namespace

void TriggerDispatcher::Drain(World& world) {
  if (draining_) return;
  draining_ = true;
  while (!queue_.empty()) {
    const TriggerContact contact = queue_.front();
    queue_.pop_front();
    // An object's own trigger around its own body is no contact.
    if (contact.triggerObject == contact.otherObject) continue;
    Deliver(world, contact.triggerObject, contact.otherObject, contact.enter);
    if (!contact.otherIsTrigger) Deliver(world, contact.otherObject, contact.triggerObject, contact.enter);
  }
  draining_ = false;
}

}  // namespace bf::physics::detail
