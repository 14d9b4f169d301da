#pragma once
// The video splash: sends the launch event, prepares the main menu in the background and lets it
// open as soon as it is ready; meanwhile it plays the splash clip (when there is one) and shows the
// still splash after it.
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

  // Lets the held-back load of the main menu open the scene once it is ready.
  void ActivateScene();
  void OnStart() override;

 private:
  Routine load();
  Routine PlayStreamingVideo(std::string file);
  std::shared_ptr<AsyncOperation> async;
};

}  // namespace bf::game
