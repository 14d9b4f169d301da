#pragma once
// A scene component that plays a video file's picture on game time: each frame it moves on by the
// scaled frame time (a paused game holds the picture; headless runs play it as a window does) and
// shows the frame due as the sprite `targetSprite`, so `ui::Image`s naming that sprite show the
// video. When the last frame has had its time the player stops and says so (loopPointReached).
// It logs nothing itself: a clip that cannot be played leaves state() Failed and error() set for
// its owner to report. In a world drawn by a device without pixels (headless) the frames are timed
// from the file's packets and not decoded: the clip plays, ends and counts its frames the same, with
// no picture.
#include "bf/core/component.h"
#include "bf/render/image.h"

#include <functional>
#include <memory>
#include <string>

namespace bf::video {

class VideoDecoder;

enum class PlayState { Stopped, Playing, Ended, Failed };

class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  // The file: an absolute path, or relative to the asset folder.
  std::string url;
  // The sprite name the frames are shown as; empty shows them nowhere (they are still decoded).
  std::string targetSprite;
  bool playOnAwake = false;

  void Fields(FieldVisitor& v) override {
    v("url", url);
    v("targetSprite", targetSprite);
    v("playOnAwake", playOnAwake);
  }

  // Opens `url` and shows its first frame now. On failure the state is Failed and error() says why.
  void Play();
  // Stops and closes the file; the last frame stays on the sprite.
  void Stop();

  PlayState state() const { return state_; }
  bool isPlaying() const { return state_ == PlayState::Playing; }
  // Seconds of the clip played so far.
  double time() const { return time_; }
  // The clip's stated length in seconds (0 unknown or not open).
  double length() const { return length_; }
  const std::string& error() const { return error_; }
  // The picture showing now, or nullptr before the first frame (always, when nothing is decoded).
  const gfx::Image* currentFrame() const;
  int framesShown() const { return framesShown_; }

  // Called once when the clip has played to its end (not on Stop, not on failure).
  std::function<void(VideoPlayer&)> loopPointReached;

  void OnStart() override;
  void OnUpdate() override;
  void OnRemove() override;

 private:
  void Show();
  void Fail(std::string why);
  std::string ResolvedPath() const;
  std::unique_ptr<VideoDecoder> decoder_;
  PlayState state_ = PlayState::Stopped;
  double time_ = 0.0;
  double length_ = 0.0;
  double frameEnd_ = 0.0;  // clip time until which the current frame is shown
  double frameStep_ = 1.0 / 30.0;
  bool decoderDone_ = false;
  int framesShown_ = 0;
  std::string error_;
  std::string shownSprite_;  // the sprite name frames were published under, to drop at removal
};

}  // namespace bf::video
