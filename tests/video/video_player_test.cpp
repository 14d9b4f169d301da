/*
 * Steps a world in sixtieths of a second and checks that a video player keeps to game time on a
 * two-second clip, red then blue. The fixture builds one player per test; a test calls Play, lets
 * world frames advance the clip, then reads back state, hue and frame count. `ends` is raised by
 * the player's loopPointReached callback, so it shows how often an end was reported.
 */
#include "bf/video/video_player.h"
#include "bf/core/application.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "video_fixture.h"

namespace bf::video::test {
namespace {

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineStatics();
    world = std::make_unique<World>();
    player = world->CreateObject("Screen").AddComponent<VideoPlayer>();
    player->url = kClip.string();
    player->loopPointReached = [this](VideoPlayer&) { ++ends; };
  }
  // The time scale is static, so a test that pauses the game could otherwise slow whatever runs
  // after this fixture.
  void TearDown() override { Time::SetTimeScale(1.f); }
  // Rounds to whole frames: Run(0.95f) is 57 steps, and Run(0.1f) after it makes 63, or 1.05 s.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) world->Frame(1.f / 60);
  }
  char ShownHue() const { return player->currentFrame() ? Hue(player->currentFrame()->At(32, 18)) : '-'; }

  std::unique_ptr<World> world;
  VideoPlayer* player = nullptr;
  int ends = 0;
};

TEST_F(VideoPlayerTest, FollowsGameTimeAndSaysOnceWhenTheClipHasEnded) {
  player->Play();
  ASSERT_EQ(player->state(), PlayState::Playing) << player->error();
  EXPECT_EQ(ShownHue(), 'r') << "the first frame shows at once";
  Run(0.95f);
  EXPECT_EQ(ShownHue(), 'r');
  Run(0.1f);
  EXPECT_EQ(ShownHue(), 'b') << "the second second of the clip";
  Time::SetTimeScale(0.f);
  Run(5.f);
  EXPECT_EQ(player->state(), PlayState::Playing) << "a paused game holds the clip";
  EXPECT_NEAR(player->time(), 1.05, 0.01);
  Time::SetTimeScale(1.f);
  // 54 more steps reach 1.95 s. The last picture starts at 1.9 s and holds until 2.0 s, which the
  // next six steps pass.
  Run(0.9f);
  EXPECT_EQ(player->state(), PlayState::Playing) << "the last frame has its tenth of a second too";
  EXPECT_EQ(ends, 0);
  Run(0.1f);
  EXPECT_EQ(player->state(), PlayState::Ended);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player->framesShown(), 20);
  Run(1.f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(ShownHue(), 'b') << "the last frame stays";
}

TEST_F(VideoPlayerTest, ALongFrameSkipsThePicturesItJumpsOver) {
  player->Play();
  world->Frame(1.5f);
  EXPECT_EQ(ShownHue(), 'b');
  EXPECT_LT(player->framesShown(), 20);
  EXPECT_EQ(player->state(), PlayState::Playing);
}

TEST_F(VideoPlayerTest, AMissingOrCutClipNeverHangsThePlayer) {
  TempFolder tmp;
  player->url = (tmp.path() / "gone.mp4").string();
  player->Play();
  EXPECT_EQ(player->state(), PlayState::Failed);
  EXPECT_NE(player->error().find("gone.mp4: no such file"), std::string::npos) << player->error();
  Run(3.f);
  EXPECT_EQ(ends, 0) << "a clip that never played does not end";

  player->url = tmp.Truncated(0.6).string();
  player->Play();
  Run(2.5f);
  ASSERT_NE(player->state(), PlayState::Playing) << "a cut clip stops by the time the whole one would";
  // The failed Play above added nothing to `ends`, so 1 here can only come from the cut clip.
  EXPECT_EQ(ends, player->state() == PlayState::Ended ? 1 : 0);
}

}  // namespace
}  // namespace bf::video::test
