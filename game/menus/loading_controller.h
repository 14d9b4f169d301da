#pragma once
// The loading screen (on the Loading template's root): mutes the game while a scene loads and
// fills its bar with the load's progress.
#include "bf/core/component.h"
#include "bf/ui/image.h"

namespace bf::game {

class LoadingController : public Component {
 public:
  // The progress bar: a Filled image whose fill amount follows the load (0..1).
  Ref<ui::Image> loadingBar;

  void OnStart() override;
  void OnUpdate() override;
  void Fields(FieldVisitor& v) override { v("loadingBar", loadingBar); }
};

}  // namespace bf::game
