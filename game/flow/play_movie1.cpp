/*
 * Opens the main menu after the splash clip, or at once behind the still image when there is no
 * clip. OnCreate hooks the clip's end and sets waiting_; OnUpdate then watches for a player that
 * has vanished or failed and takes the still-image way instead.
 */
#include "flow/play_movie1.h"

#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/core/world.h"
#include "bf/video/video_player.h"
#include "flow/constants.h"
#include "flow/flow_events.h"

namespace bf::game {

namespace {
// Null covers both a missing object and one without a VideoPlayer, so callers need one test.
video::VideoPlayer* PlayerOn(const ObjectRef& object) {
  GameObject* o = object.Get();
  return o ? o->GetComponent<video::VideoPlayer>() : nullptr;
}
}  // namespace

void playMovie1::OnCreate() {
  flow_events::DesignEvent("GameLaunch:Splash");
  if (video::VideoPlayer* p = PlayerOn(player); p && !p->url.empty()) {
    World* world = &gameObject().world();
    // The callback captures the world rather than this component, so it does not rely on the
    // component's lifetime.
    p->loopPointReached = [world](video::VideoPlayer&) { world->scenes().LoadScene(Constants::MainMenu); };
    waiting_ = true;
    return;
  }
  ShowStillAndOpenMenu();
}

void playMovie1::OnUpdate() {
  // A clip that turns out to be missing or broken would hold the splash for ever.
  if (!waiting_ || opened_) return;
  video::VideoPlayer* p = PlayerOn(player);
  if (!p || p->state() == video::PlayState::Failed) ShowStillAndOpenMenu();
}

void playMovie1::ShowStillAndOpenMenu() {
  // Set before the load so that OnUpdate does not request the menu again on later frames.
  opened_ = true;
  if (GameObject* s = splash.Get()) s->SetActive(true);
  ActivateScene();
}

void playMovie1::ActivateScene() {
  gameObject().world().scenes().LoadScene(Constants::MainMenu);
}

}  // namespace bf::game
