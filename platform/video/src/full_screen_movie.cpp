#include "bf/video/full_screen_movie.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/image.h"
#include "bf/ui/pointer_handler.h"
#include "bf/ui/rect_transform.h"
#include "bf/video/video_player.h"

#include <fmt/format.h>

namespace bf::video {

namespace {

// Seconds a clip may end before its stated length without counting as cut short (containers round).
constexpr double kShortBy = 0.25;

// Watches the player and the input; takes the taps that land anywhere on the black backdrop.
class FullScreenMovieController : public Component, public ui::PointerHandler {
 public:
  FullScreenMovieController(std::shared_ptr<MovieStatus> status, Ref<VideoPlayer> player,
                            float skippableAfter)
      : status_(std::move(status)), player_(player), skippableAfter_(skippableAfter) {}

  void OnPointerDown(const ui::PointerEvent&) override { skipAsked_ = true; }

  void OnUpdate() override {
    VideoPlayer* player = player_.Get();
    if (!player || status_->finished()) return;
    status_->secondsPlayed = player->time();
    status_->framesShown = player->framesShown();
    const bool skippable = skippableAfter_ >= 0.f && player->time() >= skippableAfter_;
    if (skippable && (skipAsked_ || Input::anyKeyDown())) {
      player->Stop();
      Finish(MovieStatus::Outcome::Skipped);
    } else if (player->state() == PlayState::Ended) {
      // More than a few frames short of its stated length: the file holds less than it says.
      if (!player->error().empty())
        status_->error = player->error();
      else if (player->length() > 0.0 && player->time() + kShortBy < player->length())
        status_->error = fmt::format("{}: ends after {:.1f} s of its {:.1f} s: the file is cut short",
                                     player->url, player->time(), player->length());
      Finish(MovieStatus::Outcome::Ended);
    }
    skipAsked_ = false;  // a tap before the clip may be skipped does not count later
  }

  void OnRemove() override {
    // Removed with its scene before the end: whoever waits is not left hanging.
    if (!status_->finished()) status_->outcome = MovieStatus::Outcome::Skipped;
  }

 private:
  void Finish(MovieStatus::Outcome outcome) {
    status_->outcome = outcome;
    gameObject().world().Remove(gameObject());
  }
  std::shared_ptr<MovieStatus> status_;
  Ref<VideoPlayer> player_;
  float skippableAfter_;
  bool skipAsked_ = false;
};

ui::RectTransform* Stretch(GameObject& o) {
  auto* r = o.AddComponent<ui::RectTransform>();
  r->anchorMin = {0.f, 0.f};
  r->anchorMax = {1.f, 1.f};
  r->sizeDelta = {0.f, 0.f};
  return r;
}

}  // namespace

std::shared_ptr<const MovieStatus> PlayFullScreenMovie(World& world, const std::string& path,
                                                       const FullScreenMovieOptions& options) {
  auto status = std::make_shared<MovieStatus>();
  GameObject& root = world.CreateObject("FullScreenMovie");
  auto* canvas = root.AddComponent<ui::Canvas>();
  canvas->sortingOrder = options.sortingOrder;
  root.AddComponent<ui::CanvasScaler>();
  Stretch(root);
  // A canvas draws its children only: the black and the picture are objects of their own. Taps on
  // either reach the controller on the root.
  GameObject& black = world.CreateObject("Backdrop", &root.transform());
  Stretch(black);
  black.AddComponent<ui::Image>()->color = {0.f, 0.f, 0.f, 1.f};

  GameObject& picture = world.CreateObject("Picture", &root.transform());
  Stretch(picture);
  auto* image = picture.AddComponent<ui::Image>();
  image->raycastTarget = false;
  image->preserveAspect = true;
  auto* player = picture.AddComponent<VideoPlayer>();
  player->url = path;
  // One sprite name per overlay, so that two players never share a texture.
  player->targetSprite = fmt::format("movie:{}", picture.id());
  player->Play();
  if (player->state() == PlayState::Failed) {
    status->outcome = MovieStatus::Outcome::Failed;
    status->error = player->error();
    world.Remove(root);
    return status;
  }
  image->sprite = player->targetSprite;
  status->length = player->length();
  root.AddComponent<FullScreenMovieController>(status, Ref<VideoPlayer>(player), options.skippableAfter);
  return status;
}

}  // namespace bf::video
