#pragma once
// The full-screen house ad the ad network stand-in shows: our own artwork promoting the game's
// modes and levels, a countdown, a "video" that plays for its length (slides and a progress bar)
// and a close button ("CloseAd") that appears once the ad may be closed. Runs on real time, so
// a paused game does not stop it.
#include "bf/core/component.h"
#include "bf/core/fields.h"

#include <string>
#include <vector>

namespace bf {

class HouseAdView : public Component {
 public:
  // Scene data (the template's parts).
  ObjectRef closeButton;          // hidden until closable
  ObjectRef countdownText;        // seconds left until closable (or until the reward)
  ObjectRef countdownRing;        // a radial fill draining with the countdown
  ObjectRef progress;             // the video's progress bar (hidden for a static ad)
  ObjectRef progressFill;         // its fill
  ObjectRef badgeText;            // "Ad", "Video", "Reward in"
  ObjectRef headline;             // the slide's caption
  std::vector<ObjectRef> slides;  // artwork, one shown at a time
  std::vector<std::string> captions;

  // Set by the SDK when it spawns the view.
  int kind = 0;               // an AdKind value
  float lengthSeconds = 0.f;  // how long the video plays (0 for a static ad)
  float closableAfter = 0.f;  // seconds until the close button shows

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

  // The close button.
  void CloseAd();
  // The call to action on the artwork.
  void AdClick();

  float elapsed() const { return elapsed_; }
  bool closable() const { return elapsed_ >= closableAfter; }

 private:
  void Refresh();
  float elapsed_ = 0.f;
  size_t firstSlide_ = 0;
  bool finished_ = false;
  bool closed_ = false;
};

// Registers the ad stand-in's component classes (the house ad and the SDK's service).
void RegisterAdComponents();

}  // namespace bf
