#include "flow/play_movie.h"

#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/video/full_screen_movie.h"
#include "flow/constants.h"
#include "flow/flow_events.h"

#include <fmt/format.h>

namespace bf::game {

namespace {
// Where clips are kept, relative to the asset folder.
constexpr const char* kStreamingAssets = "StreamingAssets/";

std::string ClipFile(std::string name) {
  if (name.find(".mp4") == std::string::npos) name += ".mp4";
  return name;
}
}  // namespace

void playMovie::CheckBindings(BindingReport& report) {
  if (!AssetDatabase::IsInside(kStreamingAssets + ClipFile(FileName)))
    report.Unknown("FileName", fmt::format("the splash clip '{}' is outside the assets folder", FileName));
}

void playMovie::OnStart() {
  flow_events::DesignEvent("GameLaunch:Splash");
  StartRoutine(load());
  FileName = ClipFile(FileName);
  StartRoutine(PlayStreamingVideo(FileName));
  // The menu is let in by PlayStreamingVideo once the clip is over: our loads take milliseconds,
  // so letting it in now would end the splash before its clip had started.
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
  video::FullScreenMovieOptions options;
  options.skippableAfter = kSkippableAfter;
  const std::shared_ptr<const video::MovieStatus> movie =
      video::PlayFullScreenMovie(gameObject().world(), kStreamingAssets + file, options);
  if (!movie->finished()) {
    WaitUntil over{[movie] { return movie->finished(); }};
    co_await over;
  }
  if (!movie->error.empty()) {
    // The one line a missing or broken clip costs; the still splash takes the clip's place (or
    // the rest of a clip cut short).
    log::Warning("splash: {}; the still splash is shown instead", movie->error);
    if (GameObject* still = FakeSplash.Get()) still->SetActive(true);
    co_await WaitForSeconds{kStillSplashSeconds};
  }
  co_await EndOfFrame{};
  if (GameObject* still = FakeSplash.Get()) still->SetActive(true);
  flow_events::DesignEvent("GameLaunch:SplashShown");
  ActivateScene();
  gameObject().world().Remove(gameObject());
}

}  // namespace bf::game
