#pragma once
// The hero as the NPCs see it. The player's components implement these: the player sits above the
// world and its NPCs, so an NPC never names the hero's classes.
#include <glm/glm.hpp>

namespace bf::game {

// On the hero's root: its health entry point.
class HeroHealth {
 public:
  // Adds `value` health points (a kill, a friendship).
  virtual void AddHealth(int value) = 0;
  // One enemy blow landed on the hero.
  virtual void PHealth() = 0;

 protected:
  ~HeroHealth() = default;
};

// On the hero's animated object: its fighting body.
class HeroBody {
 public:
  virtual bool IsHeroDead() const = 0;
  // One impact effect of the hero's pool at `position` (companions borrow it).
  virtual void ImpactEffect(const glm::vec3& position) = 0;

 protected:
  ~HeroBody() = default;
};

}  // namespace bf::game
