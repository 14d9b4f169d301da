#pragma once
// Star bars of the main menu: fills them toward a limit over time. Nothing starts the routine in
// code; a scene event may.
#include "bf/core/component.h"
#include "bf/ui/image.h"

#include <vector>

namespace bf::game {

class MainMenuListener : public Component {
 public:
  std::vector<Ref<ui::Image>> BrightStarsForAllLevels;  // fill images, set in the scene

  // Every 0.01 s moves the fill of bar `index` toward `limit` (lerp by 2 x the frame time) while it
  // is not above `limit`; ends at once when it already is.
  Routine FillStarBars(float limit, int index);

  void Fields(FieldVisitor& v) override { v("BrightStarsForAllLevels", BrightStarsForAllLevels); }
};

}  // namespace bf::game
