/*
 * Each late update goes through the objects tagged Enemy, projects a point above each hurt one's
 * head onto the screen and puts a pooled bar there. Bars are handed out in order of use and belong
 * to no particular enemy, so position, size and fill are written afresh every frame. Bars left
 * over are switched off, not removed, and the pool never shrinks.
 */
#include "hud/enemy_health_bars.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "player/swipe_controller.h"
#include "world/enemy_ai.h"
#include "world/scene_bridge.h"

#include <algorithm>

namespace bf::game {

void EnemyHealthBars::Fields(FieldVisitor& v) {
  v("barSize", barSize);
  v("overHead", overHead);
  v("farthest", farthest);
}

// Grows the pool until the index exists. Sprites, colours and anchors are set only here, once per
// bar; what differs between enemies is left to OnLateUpdate.
GameObject& EnemyHealthBars::Bar(size_t index) {
  while (bars_.size() <= index) {
    World& world = gameObject().world();
    GameObject& bar = world.CreateObject("EnemyBar", &transform());
    auto* rect = bar.AddComponent<ui::RectTransform>();
    // Anchoring to the parent's lower left corner lets a screen point divided by the canvas scale
    // serve directly as the anchored position. The pivot at the bottom centre makes the bar rise
    // from that point.
    rect->anchorMin = rect->anchorMax = {0.f, 0.f};
    rect->pivot = {0.5f, 0.f};
    rect->sizeDelta = barSize;
    auto* back = bar.AddComponent<ui::Image>();
    back->sprite = "bar_back";
    back->type = ui::ImageType::Sliced;
    back->color = {0.08f, 0.08f, 0.08f, 0.85f};
    back->raycastTarget = false;
    GameObject& fill = world.CreateObject("Fill", &bar.transform());
    auto* fillRect = fill.AddComponent<ui::RectTransform>();
    fillRect->anchorMin = {0.f, 0.f};
    fillRect->anchorMax = {1.f, 1.f};
    // The anchors stretch the fill over the whole bar, so this makes it 4 units smaller each way:
    // 80 x 7 inside an 84 x 11 bar. It follows later changes of the bar's size by itself.
    fillRect->sizeDelta = {-4.f, -4.f};
    auto* fillImage = fill.AddComponent<ui::Image>();
    fillImage->sprite = "bar_fill";
    fillImage->type = ui::ImageType::Filled;
    fillImage->fillMethod = ui::FillMethod::Horizontal;
    fillImage->color = {0.9f, 0.26f, 0.23f, 1.f};
    fillImage->raycastTarget = false;
    bars_.push_back(ObjectRef(&bar));
  }
  return *bars_[index].Get();
}

void EnemyHealthBars::OnLateUpdate() {
  fills_.clear();
  World& world = gameObject().world();
  const Camera* camera = SwipeController::ViewCamera(world);
  const auto* layer = gameObject().GetComponent<ui::RectTransform>();
  // The position is divided by this, so a missing rect or a scale of zero falls back to 1.
  const float scale = layer && layer->canvasScale() > 0.f ? layer->canvasScale() : 1.f;
  size_t used = 0;
  if (camera) {
    const glm::vec3 eye = camera->transform().position();
    for (GameObject* enemy : world.FindAllWithTag("Enemy")) {
      const enemyAI* ai = enemy->GetComponent<enemyAI>();
      if (!ai || !ai->hurt()) continue;
      const Transform* head = scene::HeadBone(*enemy);
      // Without a head bone, a point 1.8 m above the enemy's origin stands in, which puts the bar
      // 2.25 m up at the default overHead.
      const glm::vec3 top =
          (head ? head->position() : enemy->transform().position() + glm::vec3(0.f, 1.8f, 0.f)) +
          glm::vec3(0.f, overHead, 0.f);
      if (glm::distance(top, eye) > farthest) continue;
      const glm::vec3 screen = camera->WorldToScreenPoint(top);
      if (screen.z <= 0.f) continue;  // behind the camera
      // An index is taken only after every test has passed, so the bars in use run from 0 without
      // gaps and the closing loop can hide the rest.
      GameObject& bar = Bar(used++);
      bar.SetActive(true);
      if (auto* rect = bar.GetComponent<ui::RectTransform>()) {
        rect->anchoredPosition = glm::vec2(screen.x, screen.y) / scale;
        rect->sizeDelta = barSize;
      }
      // The casts make this a float division: 30 left of 120 gives 0.25.
      const float fill =
          std::clamp(static_cast<float>(ai->EnemyHealth) / static_cast<float>(ai->startHealth()), 0.f, 1.f);
      if (Transform* f = bar.transform().Find("Fill"))
        if (auto* image = f->gameObject().GetComponent<ui::Image>()) image->SetFillAmount(fill);
      fills_.push_back(fill);
    }
  }
  // With no camera, used is still 0 and every bar is hidden.
  for (size_t i = used; i < bars_.size(); ++i)
    if (GameObject* bar = bars_[i].Get()) bar->SetActive(false);
}

}  // namespace bf::game
