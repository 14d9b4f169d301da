#pragma once
// A throwable weapon's flight: from its launch until it comes to rest (or hits someone) it strikes
// the first enemy it meets with one blow, shows the hero's impact effect there, and draws its arc
// with a trail of particles.
#include "bf/core/component.h"

#include <glm/vec3.hpp>

#include <nlohmann/json_fwd.hpp>

namespace bf::game {

class ThrownWeapon : public Component {
 public:
  int damage = 50;         // one blow; two bring down a bandit of 100
  float hitRadius = 0.6f;  // metres around the weapon that count as a hit
  int mask = 1 << 7;       // layers of what it can strike (bit per layer): the "Enemy" layer
  ObjectRef trail;         // particles drawn behind it while it flies (optional)
  float maxFlightSeconds = 4.f;

  void Fields(FieldVisitor& v) override;
  void OnUpdate() override;

  // The swipe has just launched it.
  void Launch();
  [[nodiscard]] bool flying() const { return flying_; }

 private:
  void Land();

  bool flying_ = false;
  float flown_ = 0.f;  // seconds since the launch
  // Where it was at the last check: each check covers the whole way since, so that a long frame
  // (a slow machine) does not let a fast stone pass through a bandit between two frames.
  glm::vec3 lastPosition_{0.f};
};

// The state file's "weapons": each throwable weapon of the level (those thrown included) with its
// name, tag ("Weapons" until thrown), position, whether it flies and whether the hero carries it;
// and "npcScreen": each live NPC's name and where its chest shows on screen (top-left pixels, null
// when behind the camera), so outside scripts can aim a swipe at it.
void WriteWeaponState(nlohmann::json& state);

}  // namespace bf::game
