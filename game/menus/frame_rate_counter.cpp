/*
 * Builds a text label on a canvas of its own and rewrites it with the number of frames drawn per
 * second of real time. Awake creates the canvas, a child box and the text once; OnUpdate then adds
 * up frames and unscaled time until the averaging window is full, writes the figure and starts
 * both sums again from zero.
 */
#include "menus/frame_rate_counter.h"

#include "bf/core/time.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/rect_transform.h"
#include "settings/game_settings.h"

#include <cmath>

namespace bf::game {

namespace {
constexpr int kCounterOrder = 990;  // above the menus, below the keyboard's focus ring
}

void FrameRateCounter::Awake() {
  SingeltonBase<FrameRateCounter>::Awake();
  if (_instance.Get() != this) return;  // a duplicate, already on its way out
  GameObject& self = gameObject();
  auto* canvas = self.AddComponent<ui::Canvas>();
  canvas->sortingOrder = kCounterOrder;
  auto* scaler = self.AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 1.f;
  self.AddComponent<ui::RectTransform>();
  GameObject& box = self.world().CreateObject("FrameRate", &self.transform());
  auto* rect = box.AddComponent<ui::RectTransform>();
  rect->anchorMin = rect->anchorMax = {1.f, 1.f};
  rect->pivot = {1.f, 1.f};
  rect->anchoredPosition = {-12.f, -8.f};
  rect->sizeDelta = {160.f, 34.f};
  auto* text = box.AddComponent<ui::Text>();
  text->font = "DejaVuSans-Bold";
  text->fontSize = 22;
  text->color = {1.f, 1.f, 0.55f, 1.f};
  text->alignment = ui::TextAnchor::MiddleRight;
  text->raycastTarget = false;
  text->SetText("");
  label_ = Ref<ui::Text>(text);
}

void FrameRateCounter::OnUpdate() {
  ui::Text* text = label_.Get();
  if (!text) return;
  const bool on = GameSettings::Get().showFrameRate;
  // Switches only the child box, not this object, so the counting goes on while the label is
  // hidden.
  text->gameObject().SetActive(on);
  seconds_ += Time::unscaledDeltaTime();
  ++frames_;
  if (seconds_ < kAveragingSeconds) return;
  // Divides by the time really elapsed, which may overshoot the window: 31 frames in 0.51 s give
  // 60.78, shown as 61.
  shown_ = static_cast<int>(std::lround(frames_ / seconds_));
  seconds_ = 0.f;
  frames_ = 0;
  text->SetText(std::to_string(shown_) + " fps");
}

}  // namespace bf::game
