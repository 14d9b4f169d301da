#pragma once
// A UI layer. Every UI object lives below a root Canvas; root canvases are drawn in ascending
// sortingOrder (ties in creation order), so higher orders lie on top and take presses first.
// The component's enabled flag is the layer's visibility: a disabled canvas is neither drawn nor hit.
#include "bf/core/component.h"

#include <array>
#include <span>
#include <string_view>

namespace bf::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline std::span<const std::string_view> EnumNames(RenderMode*) {
  static constexpr std::array<std::string_view, 3> kNames = {"ScreenSpaceOverlay", "ScreenSpaceCamera",
                                                             "WorldSpace"};
  return kNames;
}

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Screen-space-camera canvases sit this far (metres) in front of worldCamera; the layout is the
  // same as an overlay's, only the renderer uses the two.
  float planeDistance = 100.f;
  ObjectRef worldCamera;

  void Fields(FieldVisitor& v) override {
    v("sortingOrder", sortingOrder);
    v("renderMode", renderMode);
    v("planeDistance", planeDistance);
    v("worldCamera", worldCamera);
  }
  void OnStart() override;

  // True for a canvas with no Canvas above it: it defines a layer and fills the screen.
  bool isRootCanvas() const;
};

}  // namespace bf::ui
