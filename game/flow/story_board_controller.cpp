/*
 * Slides one tall panel to the height of the chosen page and hands over to the game manager's
 * loading screen when the pages run out. Continue only sets the target; OnUpdate moves the panel
 * there over the following frames. Both buttons can end in LoadNextLevel, whose flag turns later
 * presses into no-ops.
 */
#include "flow/story_board_controller.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "flow/flow_events.h"
#include "flow/game_manager.h"

#include <algorithm>
#include <cmath>

namespace bf::game {

namespace {
// Closer than this (canvas units) the panel is put on its page: an eased approach never gets there.
constexpr float kArrived = 0.01f;
}  // namespace

void StoryBoardController::OnBackKey() {
  gameObject().world().Remove(gameObject());
}

void StoryBoardController::OnUpdate() {
  ui::RectTransform* panel = MainPanel.Get();
  if (!next || !panel || !(panel->anchoredPosition.y < endPos.y)) return;
  // Each frame covers a share of the distance left: at 0.05 s the share is 0.2, so 688 units
  // shrink to about 550. The cap at 1 keeps a frame longer than 0.25 s from overshooting the page.
  const float t = std::min(1.f, Time::deltaTime() * 4.f);
  panel->anchoredPosition = glm::mix(panel->anchoredPosition, endPos, t);
  if (endPos.y - panel->anchoredPosition.y < kArrived) panel->anchoredPosition = endPos;
}

void StoryBoardController::Continue() {
  if (loading) return;
  ++next_page_array_count;
  // The count starts at 0 for the page already showing, so the first press targets index 1
  // (688.23).
  if (next_page_array_count < static_cast<int>(next_page_array.size())) {
    const float x = MainPanel ? MainPanel->anchoredPosition.x : 0.f;
    endPos = {x, next_page_array[static_cast<size_t>(next_page_array_count)]};
    next = true;
  } else {
    if (ui::Button* b = ContinueBtn.Get()) b->SetInteractable(false);
    LoadNextLevel();
  }
  flow_events::RequestSound(SoundState::BUTTONCLICKSOUND);
}

void StoryBoardController::Skip() {
  if (loading) return;
  if (ui::Button* b = SkipBtn.Get()) b->SetInteractable(false);
  flow_events::RequestSound(SoundState::BUTTONCLICKSOUND);
  LoadNextLevel();
}

void StoryBoardController::LoadNextLevel() {
  if (loading) return;
  loading = true;
  GameManager::Instance()->LoadLoadingScreen(2);
}

}  // namespace bf::game
