#pragma once
// Delivers trigger contacts to the components of the objects involved. Calls may disable or remove
// colliders, which queues further contacts: those are delivered by the same drain, in order, never by a
// nested one.
#include <cstdint>
#include <deque>

namespace bf {
class World;
}

namespace bf::physics::detail {

// One change of overlap between a trigger's object and another object. When the other side is not a
// trigger itself its object hears of it too (a trigger-trigger pair arrives once from each side).
struct TriggerContact {
  std::uint64_t triggerObject = 0;
  std::uint64_t otherObject = 0;
  bool otherIsTrigger = false;
  bool enter = true;
};

class TriggerDispatcher {
 public:
  void Push(const TriggerContact& contact) { queue_.push_back(contact); }
  // Delivers every queued contact (and any queued meanwhile); returns at once when already draining.
  void Drain(World& world);

 private:
  std::deque<TriggerContact> queue_;
  bool draining_ = false;
};

}  // namespace bf::physics::detail
