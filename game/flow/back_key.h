#pragma once
// The back key (Escape, a pad's B or Back): one press, one action. Whatever answers the key (a
// popup, a menu, the HUD's pause, the storyboard) is a BackKeyTaker; each frame the key is
// released, the topmost taker that wants it takes it, and only that one. Topmost is the one drawn
// on top: the highest sorting order of its root canvas, the newest among equals.
#include "bf/core/component.h"

namespace bf {
class World;
}

namespace bf::game {

class BackKeyTaker {
 public:
  virtual ~BackKeyTaker() = default;
  // Whether this taker would act on a back press now (a result popup, say, never does).
  [[nodiscard]] virtual bool WantsBackKey() const = 0;
  // The press is this taker's.
  virtual void OnBackKey() = 0;
};

// Where `component`'s object is drawn among the screens: its root canvas's sorting order, the
// lowest there is when it has none.
int BackKeyOrder(const Component& component);

// The component taking this frame's back press, or nullptr (no press, an overlay took it, or no
// taker wants it). Exposed for tests.
BackKeyTaker* TopBackKeyTaker(const World& world);

// Hands each back press to its taker, after the UI's dispatch and before the simulation steps, so
// that a press that pauses freezes its whole frame as a pause button does.
void InstallBackKey(World& world);

}  // namespace bf::game
