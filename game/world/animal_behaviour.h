#pragma once
// The level's ambient animals: each one walks the navigation mesh from one waypoint (a child of
// `PointsArray`, drawn at random, the current one included) to the next, and breaks into a run while
// the hero is inside its trigger volume, going on to the same waypoint, only faster. It has no part
// in combat or quests. It needs a NavMeshAgent, an animator (triggers "Walk" and "Run") and a trigger
// collider (its sense of the hero) on its object.
#include "bf/core/component.h"
#include "bf/core/random.h"

namespace bf::navigation {
class NavMeshAgent;
}

namespace bf::game {

class AnimalBehaviour : public Component {
 public:
  static constexpr float kWalkSpeed = 0.5f;      // m/s
  static constexpr float kRunSpeed = 3.f;        // m/s while the hero is inside the trigger volume
  static constexpr float kTurnSpeed = 300.f;     // deg/s
  static constexpr float kArriveDistance = 2.f;  // a waypoint this near (straight line) is reached
  static constexpr float kOffMeshSearch = 3.f;   // how far from an off-mesh waypoint to look for ground

  ObjectRef PointsArray;  // parent whose children are the waypoints

  enum class Mode { Walking, Running };

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnLateUpdate() override;
  // The hero (an object tagged "Player") entering or leaving the trigger volume: run, walk again.
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  [[nodiscard]] Mode mode() const { return mode_; }
  [[nodiscard]] GameObject* point() const { return point_.Get(); }

 private:
  void Walk();
  void Run();
  void ChooseNextPoint();

  // The animal's own draws, seeded from the game's seed and the animal, so that a run with the same
  // seed replays exactly and a herd leaves the draws of the rest of the level (enemies, racers) as
  // they would be without it.
  Random::Stream random_;
  navigation::NavMeshAgent* agent_ = nullptr;
  Mode mode_ = Mode::Walking;
  ObjectRef point_;
};

}  // namespace bf::game
