#pragma once
// Scales a root canvas with the screen: layouts are authored for referenceResolution and a canvas
// unit becomes scaleFactor pixels on the actual screen (bf::Application::screenWidth/Height).
#include "bf/core/component.h"

#include <array>
#include <span>
#include <string_view>

namespace bf::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline std::span<const std::string_view> EnumNames(ScaleMode*) {
  static constexpr std::array<std::string_view, 2> kNames = {"ConstantPixelSize", "ScaleWithScreenSize"};
  return kNames;
}
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
inline std::span<const std::string_view> EnumNames(ScreenMatchMode*) {
  static constexpr std::array<std::string_view, 3> kNames = {"MatchWidthOrHeight", "Expand", "Shrink"};
  return kNames;
}

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.f;  // used by ConstantPixelSize
  glm::vec2 referenceResolution{1400.f, 800.f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width, 1 the height, in between a logarithmic blend of the two.
  float matchWidthOrHeight = 0.f;

  void Fields(FieldVisitor& v) override {
    v("uiScaleMode", uiScaleMode);
    v("scaleFactor", scaleFactor);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
  }

  // Pixels per canvas unit on a screen of `screenSize` pixels; always positive.
  float ComputeScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace bf::ui
