#pragma once
// A fill-image health bar; available to scene events (the HUD draws its own bar).
#include "bf/core/component.h"
#include "bf/core/game_object.h"
#include "bf/ui/image.h"

namespace bf::game {

class PlayerHealthBarController : public Component {
 public:
  Ref<ui::Image> healthBar;  // found at start on this object

  void OnStart() override { healthBar = Ref<ui::Image>(gameObject().GetComponent<ui::Image>()); }
  // Sets the bar's fill to `health`, a fraction 0..1.
  void setHealth(float health) {
    if (ui::Image* image = healthBar.Get()) image->fillAmount = health;
  }
};

}  // namespace bf::game
