#include "flow/play_movie1.h"

#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "flow/flow_events.h"

namespace bf::game {

void playMovie1::OnCreate() {
  flow_events::DesignEvent("GameLaunch:Splash");
  // No video facility plays clips yet, so the still splash always stands in for it.
  if (GameObject* s = splash.Get()) s->SetActive(true);
  ActivateScene();
}

void playMovie1::ActivateScene() { gameObject().world().scenes().LoadScene(Constants::MainMenu); }

}  // namespace bf::game
