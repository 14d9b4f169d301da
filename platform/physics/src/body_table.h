#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bf/physics/body_id.h"
#include "body_record.h"

namespace bf::physics::detail {

/// Slots of bodies addressed by generational ids: a slot's generation moves on when its body is removed, so
/// old ids stop matching. Iteration is in slot order, which keeps everything built on it deterministic.
class BodyTable {
 public:
  BodyId Insert(std::unique_ptr<BodyRecord> body);
  /// The body named by id, or nullptr when the id is stale or was never handed out.
  [[nodiscard]] BodyRecord* Find(BodyId id);
  [[nodiscard]] const BodyRecord* Find(BodyId id) const;
  /// Takes the body out of the table; nullptr for a stale id.
  std::unique_ptr<BodyRecord> Erase(BodyId id);
  /// The current id of the live body in slot `index` (an unset id if the slot is empty).
  [[nodiscard]] BodyId IdAt(std::uint32_t index) const;
  [[nodiscard]] std::size_t Size() const { return size_; }

  template <typename Fn>
  void ForEach(Fn&& fn) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].body) fn(BodyId{i, slots_[i].generation}, *slots_[i].body);
    }
  }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<BodyRecord> body;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t size_ = 0;
};

}  // namespace bf::physics::detail
