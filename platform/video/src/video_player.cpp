/*
 * Plays a clip against the game clock. Play opens a decoder and puts up the first picture;
 * OnUpdate then adds each frame's delta to time_ and decodes until it reaches the picture due.
 * frameEnd_, the time at which the current picture gives way, decides both when to decode and when
 * the clip ends. An error before the first picture leaves the player Failed, a later one lets it
 * run to Ended with error_ set.
 */
#include "bf/video/video_player.h"

#include "bf/core/assets.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/graphics_system.h"
#include "bf/video/video_decoder.h"

#include <fmt/format.h>

#include <filesystem>

namespace bf::video {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// An empty result stands both for no url and for a url outside the assets folder, so Play tests
// url first to give the right error.
std::string VideoPlayer::ResolvedPath() const {
  if (url.empty()) return url;
  // In a world of game assets the file is one of them: a name leading out of the folder is none.
  if (const AssetDatabase* assets = gameObject().world().assets())
    return AssetDatabase::IsInside(url) ? assets->FullPath(url) : std::string();
  return url;
}

void VideoPlayer::Play() {
  decoder_.reset();
  error_.clear();
  time_ = 0.0;
  length_ = 0.0;
  decoderDone_ = false;
  framesShown_ = 0;
  if (url.empty()) return Fail("no video file named");
  if (ResolvedPath().empty())
    return Fail(fmt::format("the video file '{}' is outside the assets folder", url));
  // Drawn by a device without pixels (headless), the clip is timed, not decoded: nobody sees it.
  const GraphicsSystem* graphics = GraphicsSystem::Find(gameObject().world());
  const auto content = graphics && !graphics->device().hasGpu() ? VideoDecoder::Content::TimesOnly
                                                                : VideoDecoder::Content::Pictures;
  auto opened = VideoDecoder::Open(ResolvedPath(), content);
  if (!opened) return Fail(opened.error());
  decoder_ = std::move(opened).value();
  length_ = decoder_->duration();
  frameStep_ = 1.0 / decoder_->frameRate();
  switch (decoder_->DecodeNext()) {
    case VideoDecoder::Step::Frame:
      break;
    case VideoDecoder::Step::End:
      return Fail(ResolvedPath() + ": holds no pictures");
    case VideoDecoder::Step::Error:
      return Fail(decoder_->error());
  }
  state_ = PlayState::Playing;
  frameEnd_ = decoder_->frameTime() + frameStep_;
  Show();
}

void VideoPlayer::Stop() {
  if (state_ == PlayState::Playing) state_ = PlayState::Stopped;
}

// Points into the decoder's own image, so the next decoded picture may overwrite it, and Play or
// Fail destroys it.
const gfx::Image* VideoPlayer::currentFrame() const {
  return decoder_ && framesShown_ > 0 && !decoder_->frame().rgba.empty() ? &decoder_->frame() : nullptr;
}

// Stop keeps decoder_, so a clip played and stopped before OnStart is not started again here.
void VideoPlayer::OnStart() {
  if (playOnAwake && state_ == PlayState::Stopped && !decoder_) Play();
}

void VideoPlayer::OnUpdate() {
  if (state_ != PlayState::Playing) return;
  time_ += Time::deltaTime();
  bool changed = false;
  // Frames whose time has passed are decoded in turn; a long step skips the ones it jumped over.
  while (!decoderDone_ && time_ >= frameEnd_) {
    switch (decoder_->DecodeNext()) {
      case VideoDecoder::Step::Frame:
        frameEnd_ = decoder_->frameTime() + frameStep_;
        changed = true;
        break;
      case VideoDecoder::Step::End:
        decoderDone_ = true;
        break;
      case VideoDecoder::Step::Error:
        // Broken data after good frames ends the clip where it broke.
        decoderDone_ = true;
        error_ = decoder_->error();
        break;
    }
  }
  // Shown once however many were decoded: at 25 pictures a second, a first step of 0.1 s decodes
  // those at 0.04 and 0.08 and adds one to framesShown_.
  if (changed) Show();
  // The callback comes last, after state_ is set, so a handler may call Play to start over.
  if (decoderDone_ && time_ >= frameEnd_) {
    state_ = PlayState::Ended;
    if (loopPointReached) loopPointReached(*this);
  }
}

void VideoPlayer::OnRemove() {
  if (shownSprite_.empty()) return;
  if (GraphicsSystem* g = GraphicsSystem::Find(gameObject().world())) g->sprites().Forget(shownSprite_);
}

void VideoPlayer::Show() {
  ++framesShown_;
  if (targetSprite.empty() || decoder_->frame().rgba.empty()) return;
  GraphicsSystem* g = GraphicsSystem::Find(gameObject().world());
  if (!g) return;
  if (!shownSprite_.empty() && shownSprite_ != targetSprite) g->sprites().Forget(shownSprite_);
  shownSprite_ = targetSprite;
  g->sprites().SetPixels(targetSprite, decoder_->frame());
}

// Takes the text by value, because it may come from the decoder destroyed below.
void VideoPlayer::Fail(std::string why) {
  state_ = PlayState::Failed;
  error_ = std::move(why);
  decoder_.reset();
}

}  // namespace bf::video
