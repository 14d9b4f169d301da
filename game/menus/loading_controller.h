#pragma once
// The loading screen (on the Loading template's root): mutes the game while a scene loads, fills its
// bar with the load's progress and, with a `fadeOut` image, goes to black before the next scene opens:
// the load is held back once prepared until the screen has been up `shownFor` seconds (its own
// dissolve) and the image has faded in over `fadeOutTime`.
#include "bf/core/component.h"
#include "bf/core/scene_manager.h"
#include "bf/ui/image.h"

#include <memory>

namespace bf::game {

class LoadingController : public Component {
 public:
  // The progress bar: a Filled image whose fill amount follows the load (0..1).
  Ref<ui::Image> loadingBar;
  // A full-screen black image, transparent until the fade out.
  Ref<ui::Image> fadeOut;
  float fadeOutTime = 0.25f;
  float shownFor = 0.3f;

  void OnStart() override;
  void OnUpdate() override;
  // A screen removed before its load opens must not keep the load waiting.
  void OnRemove() override;
  void Fields(FieldVisitor& v) override {
    v("loadingBar", loadingBar);
    v("fadeOut", fadeOut);
    v("fadeOutTime", fadeOutTime);
    v("shownFor", shownFor);
  }

 private:
  std::shared_ptr<AsyncOperation> held_;
  float shown_ = 0.f;
};

}  // namespace bf::game
