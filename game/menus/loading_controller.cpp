#include "menus/loading_controller.h"

#include "audio/sound_manager.h"
#include "bf/core/time.h"
#include "flow/game_manager.h"
#include "menus/menu_support.h"
#include "progress/user_prefs.h"

#include <algorithm>

namespace bf::game {

void LoadingController::OnStart() {
  PlaceInFrontOfMainCamera(gameObject(), 0.5f);
  if (UserPrefs::isSound) SoundManager::Instance()->MuteSound();
  if (UserPrefs::isMusic) SoundManager::Instance()->MuteMusic();
}

void LoadingController::OnUpdate() {
  // Unscaled: the screen may come up from a paused game.
  shown_ += Time::unscaledDeltaTime();
  const auto& operation = GameManager::Instance()->operation;
  // The load starts in the same step that spawns this screen; an earlier, finished one is not ours.
  if (!operation || operation->isDone()) return;
  if (ui::Image* bar = loadingBar.Get()) bar->SetFillAmount(operation->progress());
  ui::Image* black = fadeOut.Get();
  if (!black) return;
  if (held_ != operation) {
    if (held_) held_->allowSceneActivation = true;
    held_ = operation;
    held_->allowSceneActivation = false;
  }
  const bool prepared = operation->progress() >= 0.9f;
  if (!prepared || shown_ < shownFor) return;
  // The scene opens the frame after the one drawn all black.
  if (black->color.w >= 1.f) {
    operation->allowSceneActivation = true;
    return;
  }
  const float step = fadeOutTime > 0.f ? Time::unscaledDeltaTime() / fadeOutTime : 1.f;
  black->color.w = std::min(1.f, black->color.w + step);
}

void LoadingController::OnRemove() {
  if (held_) held_->allowSceneActivation = true;
  held_.reset();
}

}  // namespace bf::game
