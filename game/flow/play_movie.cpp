#include "flow/play_movie.h"

#include "bf/core/assets.h"
#include "bf/core/game_object.h"
#include "bf/core/log.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "flow/flow_events.h"

namespace bf::game {

void playMovie::OnStart() {
  flow_events::DesignEvent("GameLaunch:Splash");
  StartRoutine(load());
  if (FileName.find(".mp4") == std::string::npos) FileName += ".mp4";
  StartRoutine(PlayStreamingVideo(FileName));
  ActivateScene();
}

Routine playMovie::load() {
  async = gameObject().world().scenes().LoadSceneAsync(Constants::MainMenu);
  if (!async) co_return;
  async->allowSceneActivation = false;
  while (!async->isDone()) co_await NextFrame{};
}

void playMovie::ActivateScene() {
  // One load of the main menu is enough: a second one would build the menu again right after the
  // first had opened it. A fresh load starts only when the held-back one is missing.
  if (async && !async->isDone()) {
    async->allowSceneActivation = true;
    return;
  }
  gameObject().world().scenes().LoadSceneAsync(Constants::MainMenu);
}

Routine playMovie::PlayStreamingVideo(std::string file) {
  co_await WaitForSeconds{1.f};
  // No video playback exists on this platform: a clip that is there is skipped like a missing one.
  const AssetDatabase* assets = gameObject().world().assets();
  const std::string path = "StreamingAssets/" + file;
  if (assets && assets->Exists(path))
    log::Info("playMovie: no video playback here; '{}' is skipped", path);
  else
    log::Info("playMovie: no clip '{}'", path);
  co_await EndOfFrame{};
  if (GameObject* still = FakeSplash.Get()) still->SetActive(true);
  flow_events::DesignEvent("GameLaunch:SplashShown");
  gameObject().world().Remove(gameObject());
}

}  // namespace bf::game
