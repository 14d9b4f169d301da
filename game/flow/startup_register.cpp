/*
 * Enters the start-up components in the class registry under fixed text names, along with the
 * methods that can be called by name.
 */
#include "flow/startup_register.h"

#include "bf/core/class_registry.h"
#include "flow/image_fader.h"
#include "flow/play_movie.h"
#include "flow/quality.h"
#include "flow/set_ui_resolution.h"
#include "flow/spinner_controller.h"
#include "flow/story_board_controller.h"

namespace bf::game {

// The quoted names are what scene bindings refer to, so renaming a C++ class or method must leave
// its string alone unless the scenes change too. NextPage has an empty body but is registered so
// that layouts bound to it still find it.
void RegisterFlowStartupComponents() {
  auto& r = ClassRegistry::Get();
  r.Register<playMovie>("playMovie").Method("ActivateScene", &playMovie::ActivateScene);
  r.Register<SpinnerController>("SpinnerController");
  r.Register<StoryBoardController>("StoryBoardController")
      .Method("Continue", &StoryBoardController::Continue)
      .Method("Skip", &StoryBoardController::Skip)
      .Method("LoadNextLevel", &StoryBoardController::LoadNextLevel)
      .Method("NextPage", &StoryBoardController::NextPage);
  r.Register<ImageFader>("ImageFader");
  r.Register<Quality>("Quality");
  r.Register<SetUIResolution>("SetUIResolution");
}

}  // namespace bf::game
