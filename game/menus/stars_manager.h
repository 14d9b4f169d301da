#pragma once
// A star counter kept for its save call: scene events may still call it on a finished level.
#include "bf/core/component.h"

namespace bf::game {

class StarsManager : public Component {
 public:
  int PerfectJumpCount = 0;
  int totalStars = 0;

  // Saves the progress, then counts three stars.
  void ShowStars();
  // Saves the progress on a campaign level; the star count itself is not used.
  void AssignStars(int Stars);
  // Waits one frame and ends.
  Routine StarsAnimations(int breakPointValue);

  void Fields(FieldVisitor& v) override {
    v("PerfectJumpCount", PerfectJumpCount);
    v("totalStars", totalStars);
  }
};

}  // namespace bf::game
