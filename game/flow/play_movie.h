#pragma once
// The video splash: sends the launch event, prepares the main menu in the background, plays the
// splash clip full screen after a second and lets the menu open once the clip has ended or been
// skipped. A clip that is missing or cannot be played gives way to the still splash for a moment.
#include "bf/core/component.h"
#include "bf/core/scene_manager.h"

#include <memory>
#include <string>

namespace bf::game {

class playMovie : public Component {
 public:
  // The clip's file name in the streaming-assets folder; ".mp4" is added when missing.
  std::string FileName;
  ObjectRef FakeSplash;

  void Fields(FieldVisitor& v) override {
    v("FileName", FileName);
    v("FakeSplash", FakeSplash);
  }

  // A clip file name that leads out of the assets folder is an asset problem.
  void CheckBindings(BindingReport& report) override;

  // Lets the held-back load of the main menu open the scene once it is ready.
  void ActivateScene();
  void OnStart() override;

  // Seconds of the clip after which a tap, click or key skips it.
  static constexpr float kSkippableAfter = 1.f;
  // Seconds the still splash stands in for a clip that cannot be played.
  static constexpr float kStillSplashSeconds = 1.5f;

 private:
  Routine load();
  Routine PlayStreamingVideo(std::string file);
  std::shared_ptr<AsyncOperation> async;
};

}  // namespace bf::game
