#pragma once
// The autoplayer's component (see bot.h). Each frame in a level: start it from its preview, pick an
// objective (a befriendable NPC, the nearest enemy, fruit, or the finish in the race), steer the
// stick towards it, and tap "Attack", "SpecialAttack" or "BecomeFriend" when a person would. With a
// weapon at hand and a bandit a few steps ahead it swipes across the screen to throw it at him.
#include "bf/core/component.h"
#include "bf/ui/joystick.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace bf::game {

class Autoplayer : public Component {
 public:
  float lowHealth = 45.f;       // below this it goes for fruit first
  float strikeDistance = 1.9f;  // taps "Attack" within this distance of its target, metres
  float friendDistance = 2.5f;  // walks this close to a befriendable NPC, metres
  float specialReach = 5.f;     // enemies this close are caught by the special attack, metres
  int specialCrowd = 2;         // it saves the special attack for this many enemies within reach
  float dodgeWatch = 3.f;       // it steps out of the swing of an enemy this close, metres
  float windUpSeen = 0.45f;     // seconds into an enemy's swing in which it still has time to step away
  float dodgeSeconds = 0.55f;   // how long one step away lasts
  float raceApex = 2.f;         // metres it takes a race bend inside the middle of the track
  float throwMin = 3.5f;        // throws at a bandit between these distances, metres
  float throwMax = 9.f;
  float throwInterval = 1.2f;  // seconds between two swipes

  void OnUpdate() override;
  void OnDisable() override;

 private:
  enum class Goal { None, Friend, Enemy, Fruit, Finish, Route };
  void PlayLevel(GameObject& hero);
  // Points the stick at `target`; `stopWithin` metres from it the hero only turns.
  // With `roundScenery` it bears round a rock or a tree on the straight way rather than pressing
  // along it, where friends closing in could hem it in.
  void SteerTo(GameObject& hero, const glm::vec3& target, float stopWithin, bool roundScenery = false);
  // Pushes the player's stick so that it means (h, v) in the hero's own terms: h turns, v walks on.
  static void Push(ui::Joystick& stick, const GameObject& hero, float h, float v);
  void Release();
  bool Tap(const std::string& id, float minInterval);
  GameObject* Nearest(const GameObject& hero, const std::vector<GameObject*>& candidates) const;
  void PlayRace(GameObject& hero);
  // The special attack, pressed when its button is ready and enough enemies stand within reach;
  // true when it was pressed.
  bool UseSpecial(const GameObject& hero, const std::vector<GameObject*>& enemies);
  // Whether the special button is free of its refill bar, as the player sees it.
  bool SpecialReady();
  // Whether an NPC other than `except` stands within `radius` metres of `at` (flat).
  bool PersonNear(const glm::vec3& at, float radius, const GameObject* except) const;
  // Bears off the way to `target` round scenery just ahead on it; true when it took the stick.
  bool SidestepScenery(const GameObject& hero, const glm::vec3& target, float stopWithin,
                       ui::Joystick& stick);
  // Whether a step of the hero's along `step` (flat, about a metre) lands clear of people other than
  // `except` and of scenery.
  bool WayClear(const GameObject& hero, const glm::vec3& step, const GameObject* except) const;
  // A flat unit direction out of a spot in which the hero makes no way towards `target`.
  glm::vec3 EscapeWay(const GameObject& hero, const glm::vec3& target, int attempt) const;
  // Walks round a friend or companion in the way to `target`; true when it took the stick.
  bool SidestepPeople(const GameObject& hero, const glm::vec3& target, ui::Joystick& stick);
  // Steps back or away when an enemy close by winds up a swing; true while stepping.
  bool Dodge(GameObject& hero, const std::vector<GameObject*>& enemies);
  // The race's line: the middle of the racers' lanes with every bend taken on its inside, then the
  // finish.
  std::vector<glm::vec3> RaceLine() const;
  // Swipes to throw a weapon at `enemy` when one is at hand and the shot is clear; true if it did.
  bool TryThrow(GameObject& hero, const GameObject& enemy);

  Ref<ui::Joystick> stick_;
  double lastTap_ = -1e9;
  double dodgeUntil_ = -1.0;
  glm::vec2 dodgeStick_{0.f};
  double lastThrow_ = -1e9;
  double aimingSince_ = -1.0;  // when it stopped to aim a throw (-1: not aiming)
  long aimFrame_ = -1;         // the last frame it aimed in
  glm::vec3 viewPosition_{0.f};
  glm::quat viewRotation_{1.f, 0.f, 0.f, 0.f};
  int steadyFrames_ = 0;  // frames the main camera has not moved
  double lastProgress_ = 0.0;
  glm::vec3 progressFrom_{0.f};
  double unstickUntil_ = -1.0;
  int unstickTry_ = 0;
  glm::vec3 escapeTo_{0.f};  // where it walks to get out of a spot it is stuck in
  int routePoint_ = 0;
  bool steering_ = false;
  long startedLevelFrame_ = -1;
};

}  // namespace bf::game
