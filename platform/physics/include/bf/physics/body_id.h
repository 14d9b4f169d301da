#pragma once

#include <compare>
#include <cstdint>

namespace bf::physics {

/// A small generational handle to a body of a PhysicsWorld. A removed body's id goes stale: the world
/// recognises it (its generation no longer matches the slot) and ignores it instead of touching another body.
struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  ///< 0 never names a body, so a default-constructed id is always invalid.

  /// True unless this is the default "no body" id; says nothing about whether the body still exists.
  [[nodiscard]] constexpr bool IsSet() const { return generation != 0; }

  friend constexpr auto operator<=>(const BodyId&, const BodyId&) = default;
};

}  // namespace bf::physics
