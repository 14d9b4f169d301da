/*
 * Limits a fill amount set here to 0..1.
 */
#include "bf/ui/image.h"

#include <algorithm>

namespace bf::ui {

void Image::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.f, 1.f);
}

}  // namespace bf::ui
