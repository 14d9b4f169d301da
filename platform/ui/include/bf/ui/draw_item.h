#pragma once
// One entry of the flat list the UiSystem hands to the renderer each frame, in draw order (back to
// front). Everything is final: rectangles in pixels, colours with tint and group alpha multiplied in.
#include "bf/ui/image.h"
#include "bf/ui/rect.h"
#include "bf/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bf::ui {

enum class UiDrawKind { Image, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  uint64_t objectId = 0;  // the scene object the graphic belongs to
  int sortingOrder = 0;   // of its root canvas
  UiRect rect;            // pixels, top-left origin
  UiRect clip;            // pixels; nothing is drawn outside it (a ScrollRect's viewport, else the screen)
  glm::vec4 color{1.f};
  float canvasScale = 1.f;  // pixels per canvas unit: scales slice borders

  // Image
  std::string sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.f;
  float rotationDegrees = 0.f;  // the object's own turn, counter-clockwise on screen, about its centre

  // Text: already broken into lines for the rectangle.
  std::string text;
  std::string font;
  float fontSizePx = 0.f;
  float lineHeightPx = 0.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::vector<std::string> lines;
};

}  // namespace bf::ui
