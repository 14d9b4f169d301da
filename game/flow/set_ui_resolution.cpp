/*
 * Sets the reference resolution of the CanvasScaler on its own object once at start, choosing
 * between two sizes by the screen's width in pixels.
 */
#include "flow/set_ui_resolution.h"

#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/game_object.h"

#include <algorithm>
#include <array>

namespace bf::game {

namespace {
// Screen widths in pixels that get the wider layout.
constexpr std::array<int, 5> kWideWidths = {2960, 2160, 798, 2246, 2340};
}  // namespace

void SetUIResolution::OnStart() {
  const int width = Application::screenWidth();
  log::Info("{}", width);
  log::Info("{}", Application::screenHeight());
  scaler = Ref<ui::CanvasScaler>(gameObject().GetComponent<ui::CanvasScaler>());
  ui::CanvasScaler* s = scaler.Get();
  if (!s) {
    log::Error("SetUIResolution on '{}': no CanvasScaler on the object", gameObject().name());
    return;
  }
  s->referenceResolution = {1400.f, 800.f};
  // The match is exact and looks at the width alone: 2340 gives 1500 x 800, while 2341 keeps the
  // 1400 x 800 set above.
  if (std::find(kWideWidths.begin(), kWideWidths.end(), width) != kWideWidths.end())
    s->referenceResolution = {1500.f, 800.f};
}

}  // namespace bf::game
