#pragma once
// The world's running transform tweens. InstallTweens creates it on a hidden object that survives
// scene loads and runs it in the World's PostUpdate phase, after the frame's updates, scheduled
// calls and routines, so a request made during a frame already moves its object in that frame.
#include "bf/core/component.h"
#include "bf/tween/object_tween.h"

#include <vector>

namespace bf {
class World;
}

namespace bf::tween {

class TweenSystem : public Component {
 public:
  // The world's tween system, or nullptr before InstallTweens.
  static TweenSystem* Find(const World& world);

  // Starts `tween`, replacing the object's running tween of the same property. A punch or pulse
  // that replaces a punch or pulse keeps the scale the first one rests at, so repeated pulses
  // never make an object grow or shrink.
  void Add(ObjectTween tween);
  // Ends every tween of the object; its transform stays where the tweens left it.
  void Stop(uint64_t objectId);
  bool IsTweening(uint64_t objectId) const;
  size_t count() const { return tweens_.size(); }

  // Advances every tween by the frame time (scaled or unscaled, per tween) and drops the finished
  // ones and those whose object is gone. Tweens of inactive objects wait.
  void Step();

 private:
  std::vector<ObjectTween> tweens_;
};

}  // namespace bf::tween
