#include "menus/loading_controller.h"

#include "audio/sound_manager.h"
#include "flow/game_manager.h"
#include "menus/menu_support.h"
#include "progress/user_prefs.h"

namespace bf::game {

void LoadingController::OnStart() {
  PlaceInFrontOfMainCamera(gameObject(), 0.5f);
  if (UserPrefs::isSound) SoundManager::Instance()->MuteSound();
  if (UserPrefs::isMusic) SoundManager::Instance()->MuteMusic();
}

void LoadingController::OnUpdate() {
  const auto& operation = GameManager::Instance()->operation;
  if (!operation) return;  // the load starts in the same step that spawns this screen
  if (ui::Image* bar = loadingBar.Get()) bar->SetFillAmount(operation->progress());
}

}  // namespace bf::game
