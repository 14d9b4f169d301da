#pragma once
// Pulses an image: fades it in over a second, out over the next, for as long as it lives.
#include "bf/core/component.h"
#include "bf/ui/image.h"

namespace bf::game {

class ImageFader : public Component {
 public:
  Ref<ui::Image> img;

  void Fields(FieldVisitor& v) override { v("img", img); }
  void OnStart() override;

 private:
  Routine Fade();
};

}  // namespace bf::game
