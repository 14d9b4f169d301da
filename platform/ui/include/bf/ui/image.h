#pragma once
// A sprite (or a plain colour when `sprite` is empty) filling its RectTransform.
#include "bf/core/component.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace bf::ui {

enum class ImageType { Simple, Sliced, Filled };
inline std::span<const std::string_view> EnumNames(ImageType*) {
  static constexpr std::array<std::string_view, 3> kNames = {"Simple", "Sliced", "Filled"};
  return kNames;
}
enum class FillMethod { Horizontal, Vertical, Radial360 };
inline std::span<const std::string_view> EnumNames(FillMethod*) {
  static constexpr std::array<std::string_view, 3> kNames = {"Horizontal", "Vertical", "Radial360"};
  return kNames;
}

class Image : public Component {
 public:
  std::string sprite;  // sprite name as the renderer's atlas knows it; empty draws a plain quad
  glm::vec4 color{1.f};
  bool raycastTarget = true;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.f;  // 0..1
  // Where the fill starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Scales the sprite's slice borders (Sliced): larger values give thinner borders.
  float pixelsPerUnitMultiplier = 1.f;

  void Fields(FieldVisitor& v) override {
    v("sprite", sprite);
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("imageType", type);  // "type" names the component class in scene files
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
  }

  void SetSprite(std::string name) { sprite = std::move(name); }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  void SetColor(const glm::vec4& c) { color = c; }

  // The colour a Button's transition multiplies in (white when none); runtime state, not scene data.
  const glm::vec4& tint() const { return tint_; }
  void SetTint(const glm::vec4& t) { tint_ = t; }

 private:
  glm::vec4 tint_{1.f};
};

}  // namespace bf::ui
