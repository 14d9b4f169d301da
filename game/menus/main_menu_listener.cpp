/*
 * Eases one star bar toward a limit, as a coroutine that also ends when the image is gone.
 */
#include "menus/main_menu_listener.h"

#include "bf/core/time.h"

#include <glm/glm.hpp>

namespace bf::game {

Routine MainMenuListener::FillStarBars(float limit, int index) {
  if (index < 0 || index >= static_cast<int>(BrightStarsForAllLevels.size())) co_return;
  const Ref<ui::Image> bar = BrightStarsForAllLevels[static_cast<size_t>(index)];
  while (ui::Image* image = bar.Get()) {
    if (image->fillAmount > limit) co_return;
    // With a 0.02 s frame it covers 4% of the gap: 0 toward 0.5 gives 0.02.
    image->SetFillAmount(glm::mix(image->fillAmount, limit, 2.f * Time::deltaTime()));
    co_await WaitForSeconds{0.01f};
  }
}

}  // namespace bf::game
