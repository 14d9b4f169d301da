#include "menus/menu_navigator.h"
#include "menus/keyboard_menu.h"

#include "bf/ads/house_ad_view.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "menus/controls_menu.h"
#include "menus/level_selection_menu.h"
#include "menus/loading_controller.h"
#include "menus/menu_manager.h"
#include "menus/mode_selection_manager.h"
#include "menus/pop_up.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bf::game {

namespace {

constexpr int kRingOrder = 1000;  // above every menu
constexpr float kRingMargin = 14.f;

bool IsMenuRoot(const GameObject& o) {
  return o.GetComponent<MenuManager>() || o.GetComponent<ModeSelectionManager>() ||
         o.GetComponent<LevelSelectionMenu>() || o.GetComponent<PopUp>() ||
         o.GetComponent<LoadingController>() || o.GetComponent<KeyboardMenu>() ||
         o.GetComponent<ControlsMenu>();
}

// A full-screen layer that covers every menu under it (an ad): while it is the topmost layer, no
// menu has the focus.
bool IsCover(const GameObject& o) {
  return o.GetComponent<HouseAdView>() != nullptr;
}

// The root canvas a button is drawn in, or nullptr when a canvas on the way is switched off.
const ui::Canvas* VisibleRootCanvas(const GameObject& o) {
  const ui::Canvas* root = nullptr;
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const auto* canvas = t->gameObject().GetComponent<ui::Canvas>()) {
      if (!canvas->enabled()) return nullptr;
      root = canvas;
    }
  return root;
}

const ui::UiRect* ScreenRect(const ui::Button& b) {
  const auto* rect = b.gameObject().GetComponent<ui::RectTransform>();
  return rect && rect->laidOut() ? &rect->screenRect() : nullptr;
}

glm::vec2 Centre(const ui::Button& b) {
  const auto* rect = b.gameObject().GetComponent<ui::RectTransform>();
  if (!rect || !rect->laidOut()) return glm::vec2(0.f);
  const ui::UiRect& r = rect->screenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool KeyDown(std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (Input::GetKeyDown(k)) return true;
  return false;
}

}  // namespace

void MenuNavigator::Awake() {
  SingeltonBase<MenuNavigator>::Awake();
  if (_instance.Get() != this) return;  // a duplicate, already on its way out
  // The ring lives on its own layer, in screen pixels, drawn above everything and never hit.
  GameObject& self = gameObject();
  auto* canvas = self.AddComponent<ui::Canvas>();
  canvas->sortingOrder = kRingOrder;
  auto* scaler = self.AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 1.f;
  self.AddComponent<ui::RectTransform>();
  GameObject& ring = self.world().CreateObject("FocusRing", &self.transform());
  auto* rect = ring.AddComponent<ui::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.f, 1.f};
  auto* image = ring.AddComponent<ui::Image>();
  image->sprite = "focus_ring";
  image->type = ui::ImageType::Sliced;
  image->raycastTarget = false;
  ring.SetActive(false);
  ring_ = ring.ref();
}

std::vector<ui::Button*> MenuNavigator::Candidates() const {
  World& world = gameObject().world();
  // The topmost screen: the highest sorting order, the newest among equals. Only a menu's has the
  // focus; one that is covered has none.
  const ui::Canvas* top = nullptr;
  for (ui::Canvas* c : world.FindObjectsOfType<ui::Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas() &&
        (IsMenuRoot(c->gameObject()) || IsCover(c->gameObject())))
      if (!top || c->sortingOrder >= top->sortingOrder) top = c;
  std::vector<ui::Button*> out;
  if (!top || IsCover(top->gameObject())) return out;
  for (ui::Button* b : world.FindObjectsOfType<ui::Button>())
    if (b->isActiveAndEnabled() && b->IsInteractable() && VisibleRootCanvas(b->gameObject()) == top)
      if (const auto* rect = b->gameObject().GetComponent<ui::RectTransform>(); rect && rect->laidOut())
        out.push_back(b);
  return out;
}

void MenuNavigator::OnUpdate() {
  const std::vector<ui::Button*> buttons = Candidates();
  const uint64_t layer =
      buttons.empty() ? 0 : VisibleRootCanvas(buttons.front()->gameObject())->gameObject().id();
  ui::Button* current = focus_.Get();
  if (current && std::find(buttons.begin(), buttons.end(), current) == buttons.end()) current = nullptr;
  if (layer != layer_) {  // another menu came to the top: its first button takes the focus
    layer_ = layer;
    current = usingKeys_ && !buttons.empty() ? buttons.front() : nullptr;
  }
  focus_ = Ref<ui::Button>(current);

  // A controls menu waiting for a key takes every key, arrows and Return included.
  if (ControlsMenu::Capturing()) return;
  const glm::vec2 axis = Input::MoveAxis();
  glm::vec2 direction(0.f);
  auto edge = [&](float now, float before) { return std::abs(now) > 0.5f && std::abs(before) <= 0.5f; };
  if (edge(axis.x, lastAxis_.x)) direction.x = axis.x > 0 ? 1.f : -1.f;
  if (edge(axis.y, lastAxis_.y)) direction.y = axis.y > 0 ? -1.f : 1.f;  // screen y runs down
  lastAxis_ = axis;
  if (KeyDown({"Pad DPadLeft"})) direction = {-1.f, 0.f};
  if (KeyDown({"Pad DPadRight"})) direction = {1.f, 0.f};
  if (KeyDown({"Pad DPadUp"})) direction = {0.f, -1.f};
  if (KeyDown({"Pad DPadDown"})) direction = {0.f, 1.f};
  const bool submit = Input::GetButtonDown("Submit");
  const bool tab = KeyDown({"Tab"});
  if (buttons.empty() || (direction == glm::vec2(0.f) && !submit && !tab)) return;

  usingKeys_ = true;
  if (!focus_.Get()) {  // the first key only shows where the focus is
    focus_ = Ref<ui::Button>(buttons.front());
    return;
  }
  // Keys of the same frame act in reading order: move first, then press where the focus landed.
  if (tab) Step();
  if (direction != glm::vec2(0.f)) Move(direction);
  if (submit) ui::PressButtonAt(gameObject().world(), *focus_.Get());
}

void MenuNavigator::SetFocus(ui::Button* button) {
  usingKeys_ = true;
  focus_ = Ref<ui::Button>(button);
}

void MenuNavigator::Step() {
  const std::vector<ui::Button*> buttons = Candidates();
  auto at = std::find(buttons.begin(), buttons.end(), focus_.Get());
  const size_t next =
      at == buttons.end() ? 0 : (static_cast<size_t>(at - buttons.begin()) + 1) % buttons.size();
  focus_ = Ref<ui::Button>(buttons[next]);
}

// Menus are laid out in rows. Left and right stay in the focus's row when a button shares it;
// up and down go to the nearest row that way and there to the button closest in line. Beyond
// its own row, only a button within about 60 degrees of the arrow counts: a button far off to the
// side is not "right" of the focus just because it is a little further right.
void MenuNavigator::Move(glm::vec2 direction) {
  const ui::UiRect* fromRect = ScreenRect(*focus_.Get());
  if (!fromRect) return;
  const glm::vec2 from = Centre(*focus_.Get());
  const bool sideways = direction.x != 0.f;
  struct Option {
    ui::Button* button;
    float along, across, depth;  // depth: its size along the arrow
    bool sameRow;
  };
  std::vector<Option> options;
  for (ui::Button* b : Candidates()) {
    const ui::UiRect* r = ScreenRect(*b);
    if (b == focus_.Get() || !r) continue;
    const glm::vec2 d = Centre(*b) - from;
    const float along = glm::dot(d, direction);
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    const bool sameRow = sideways && r->y < fromRect->y + fromRect->height && fromRect->y < r->y + r->height;
    if (along <= 1.f || (!sameRow && across >= 2.f * along)) continue;
    options.push_back({b, along, across, sideways ? r->width : r->height, sameRow});
  }
  if (options.empty()) return;
  const bool inRow = std::any_of(options.begin(), options.end(), [](const Option& o) { return o.sameRow; });
  if (inRow) std::erase_if(options, [](const Option& o) { return !o.sameRow; });
  const Option* nearest = &*std::min_element(
      options.begin(), options.end(), [](const Option& a, const Option& b) { return a.along < b.along; });
  if (inRow) {
    focus_ = Ref<ui::Button>(nearest->button);
    return;
  }
  // The nearest row: the buttons that overlap the nearest one along the arrow.
  const float rowEnd = nearest->along + nearest->depth * 0.5f;
  const Option* best = nullptr;
  for (const Option& o : options)
    if (o.along - o.depth * 0.5f <= rowEnd && (!best || o.across < best->across)) best = &o;
  focus_ = Ref<ui::Button>(best->button);
}

void MenuNavigator::OnLateUpdate() {
  PlaceRing();
}

void MenuNavigator::PlaceRing() {
  GameObject* ring = ring_.Get();
  if (!ring) return;
  ui::Button* b = focus_.Get();
  const auto* target = b ? b->gameObject().GetComponent<ui::RectTransform>() : nullptr;
  const bool shown = target && target->laidOut();
  ring->SetActive(shown);
  if (!shown) return;
  const ui::UiRect& r = target->screenRect();
  auto* rect = ring->GetComponent<ui::RectTransform>();
  rect->anchoredPosition = {r.x + r.width * 0.5f, -(r.y + r.height * 0.5f)};
  rect->sizeDelta = {r.width + 2 * kRingMargin, r.height + 2 * kRingMargin};
}

}  // namespace bf::game
