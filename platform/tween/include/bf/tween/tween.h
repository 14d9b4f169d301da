#pragma once
// Tween requests on scene objects, with named parameters:
//   Tween::RotateBy(spinner, {{"z", -180.f}, {"time", 300.f}, {"easetype", "linear"}, {"looptype", "loop"}});
//   Tween::MoveFrom(camera, {{"position", glm::vec3(0, 30, -40)}, {"time", 2.f}});
// Parameters (any request ignores, with a warning, the names it does not use):
//   "x", "y", "z"        numbers: one axis of the request's vector (overrides that axis of the vector)
//   "position"           vector: MoveTo's target, MoveFrom's start
//   "scale"              vector or number (all axes): ScaleTo's target
//   "amount"             vector (or number, all axes, for the scale requests): RotateBy's turn in
//                        FULL TURNS per axis (z = -180 is -180 turns), the punch's or pulse's size
//   "time"               seconds of one run (default 1)
//   "delay"              seconds before the first run (default 0)
//   "easetype"           a curve name of ease.h (default easeOutExpo; ScalePulse: linear)
//   "looptype"           "none" (default), "loop" or "pingPong"
//   "islocal"            MoveTo/MoveFrom: positions relative to the parent (default false: world)
//   "ignoretimescale"    true: runs on unscaled time, so it goes on while the game is paused
// Axes a request leaves out keep their value (MoveTo, ScaleTo) or do not move (RotateBy, punch,
// pulse). A bad value is reported with a warning naming the parameter and replaced by the default;
// a request without any target does nothing. A new request for an object replaces its running
// tween of the same property (position, rotation or scale). Tweens run in scaled time unless told
// otherwise (a time scale of 0 freezes them), wait while their object is inactive, and end with
// their object.
#include "bf/tween/tween_args.h"

#include <cstdint>

namespace bf {
class GameObject;
class World;
}  // namespace bf

namespace bf::tween {

class TweenSystem;

// Creates the world's tween system (once) and runs it in the PostUpdate phase. Returns it.
TweenSystem& InstallTweens(World& world);

class Tween {
 public:
  // Turns the object about its own axes by "amount" / "x", "y", "z" full turns.
  static void RotateBy(GameObject& object, const TweenArgs& args);
  // Scales the object (local scale) to "scale" / "x", "y", "z".
  static void ScaleTo(GameObject& object, const TweenArgs& args);
  // Jolts the scale by "amount" and lets it wobble back to where it was.
  static void PunchScale(GameObject& object, const TweenArgs& args);
  // Swells the scale by "amount" and brings it smoothly back, once a run.
  static void ScalePulse(GameObject& object, const TweenArgs& args);
  // Moves the object to "position" / "x", "y", "z".
  static void MoveTo(GameObject& object, const TweenArgs& args);
  // Puts the object at "position" / "x", "y", "z" now and moves it back to where it is.
  static void MoveFrom(GameObject& object, const TweenArgs& args);
  // Ends the object's tweens; it stays where they left it.
  static void Stop(GameObject& object);
  static bool IsTweening(const GameObject& object);
};

}  // namespace bf::tween
