#pragma once
// Adapts the UI's reference resolution to the device: 1400 x 800, widened to 1500 x 800 on a few
// screens whose layouts crowd at the usual size.
#include "bf/core/component.h"
#include "bf/ui/canvas_scaler.h"

namespace bf::game {

class SetUIResolution : public Component {
 public:
  void OnStart() override;

 private:
  Ref<ui::CanvasScaler> scaler;
};

}  // namespace bf::game
