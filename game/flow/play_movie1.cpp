#include "flow/play_movie1.h"

#include "analytics/ga_manager.h"
#include "bf/core/scene_manager.h"
#include "flow/constants.h"

namespace bf::game {

void playMovie1::OnCreate() {
  GAManager::Instance()->LogDesignEvent("GameLaunch:Splash");
  // No video facility plays clips yet, so the still splash always stands in for it.
  if (GameObject* s = splash.Get()) s->SetActive(true);
  ActivateScene();
}

void playMovie1::ActivateScene() { gameObject().world().scenes().LoadScene(Constants::MainMenu); }

}  // namespace bf::game
