#pragma once
// The level's ambient animals: each one walks the navigation mesh from one grazing spot (a child
// of `PointsArray`) to another picked at random, grazes a while on arrival, and breaks into a run
// away from the hero while the hero is within its wariness radius. It has no part in combat or
// quests. It needs a NavMeshAgent and an animator (triggers "Walk", "Run" and "Idle") on its object.
// The radius is a plain distance check rather than a physics trigger: a handful of animals per
// level then cost the physics nothing.
#include "bf/core/component.h"
#include "bf/core/random.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>

namespace bf::navigation {
class NavMeshAgent;
}

namespace bf::game {

class WorldBounds;

class AnimalBehaviour : public Component {
 public:
  static constexpr float kWalkSpeed = 0.5f;      // m/s between grazing spots
  static constexpr float kRunSpeed = 3.f;        // m/s while the hero is close
  static constexpr float kTurnSpeed = 300.f;     // deg/s
  static constexpr float kArriveDistance = 2.f;  // a spot this near (straight line) is reached
  static constexpr float kFleeReplan = 0.5f;     // seconds between fresh escape routes
  static constexpr float kBoundsMargin = 1.5f;   // escape targets stay this far inside the bounds
  static constexpr float kOffMeshSearch = 3.f;   // how far from an off-mesh spot to look for ground
  static constexpr float kCalmMargin = 1.f;      // the hero this far beyond `wariness` calms it

  ObjectRef PointsArray;     // parent whose children are the grazing spots
  float grazeMin = 2.f;      // seconds an animal grazes on arrival, drawn in [grazeMin, grazeMax];
  float grazeMax = 5.f;      // 0 and 0 walk straight on
  float fleeDistance = 8.f;  // metres ahead of the hero each escape route aims
  float wariness = 6.f;      // the hero nearer than this (m, horizontal) startles the animal

  enum class Mode { Walking, Grazing, Running };

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnLateUpdate() override;

  // Where an animal at `self` looks for an escape from a hero at `hero`: `fleeDistance` metres
  // away first (straight away give or take 16 degrees, each animal its own bearing), then turning
  // further and further aside (alternately left and right) for when a wall, the water or the
  // level's edge is in the way. Horizontal; a hero standing on the animal sends it the way it faces.
  [[nodiscard]] std::array<glm::vec3, 7> FleeCandidates(const glm::vec3& self, const glm::vec3& hero) const;

  [[nodiscard]] Mode mode() const { return mode_; }
  [[nodiscard]] GameObject* point() const { return point_.Get(); }

 private:
  void Walk();
  void Run();
  void Graze();
  void ChooseNextPoint();
  // Sends the agent to `target`, or to the nearest ground within kOffMeshSearch when `target` itself
  // is off the mesh; false when neither can be reached.
  bool HeadFor(const glm::vec3& target);
  void Flee();
  // Startled when the hero comes within `wariness`, calm again once he is kCalmMargin beyond it.
  void Sense();
  void CalmDown();
  [[nodiscard]] std::optional<glm::vec3> Confined(const glm::vec3& target);

  // The animal's own draws (grazing times, spots), seeded from the game's seed and the animal, so a
  // run with the same seed replays exactly and a herd leaves the draws of the rest of the level
  // (enemies, racers) as they would be without it.
  Random::Stream random_;
  navigation::NavMeshAgent* agent_ = nullptr;
  Mode mode_ = Mode::Walking;
  ObjectRef point_;
  ObjectRef hero_;
  float grazeLeft_ = 0.f;
  float replanIn_ = 0.f;
  bool walkedToPoint_ = false;  // was farther than kArriveDistance from the spot since it was chosen
};

}  // namespace bf::game
