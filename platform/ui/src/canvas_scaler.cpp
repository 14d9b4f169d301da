#include "bf/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace bf::ui {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
    return 1.f;
  const glm::vec2 ratio = screen / referenceResolution;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
      return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps the result symmetric: a screen twice as wide and half as tall as the
  // reference gives 1 at match 0.5.
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  const float logScale = std::log2(ratio.x) * (1.f - match) + std::log2(ratio.y) * match;
  return std::exp2(logScale);
}

}  // namespace bf::ui
