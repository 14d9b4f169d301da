/*
 * Stores bodies in reusable slots and names them by slot index and generation, so an id kept past
 * Erase cannot reach the slot's next body.
 */
#include "body_table.h"

namespace bf::physics::detail {

BodyId BodyTable::Insert(std::unique_ptr<BodyRecord> body) {
  std::uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Erase has already advanced a reused slot's generation: after {0, 1} is erased, the next body
  // there gets {0, 2}.
  slots_[index].body = std::move(body);
  ++size_;
  return BodyId{index, slots_[index].generation};
}

BodyRecord* BodyTable::Find(BodyId id) {
  if (id.index >= slots_.size()) return nullptr;
  Slot& slot = slots_[id.index];
  return (slot.body && slot.generation == id.generation) ? slot.body.get() : nullptr;
}

const BodyRecord* BodyTable::Find(BodyId id) const {
  // Casting const away is sound since the other Find changes nothing.
  return const_cast<BodyTable*>(this)->Find(id);
}

std::unique_ptr<BodyRecord> BodyTable::Erase(BodyId id) {
  if (Find(id) == nullptr) return nullptr;
  Slot& slot = slots_[id.index];
  // Generation 0 is reserved for "no body", so wrap-around skips it.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(id.index);
  --size_;
  // Moving the pointer out leaves it null, which marks the slot as empty.
  return std::move(slot.body);
}

BodyId BodyTable::IdAt(std::uint32_t index) const {
  if (index >= slots_.size() || !slots_[index].body) return BodyId{};
  return BodyId{index, slots_[index].generation};
}

}  // namespace bf::physics::detail
