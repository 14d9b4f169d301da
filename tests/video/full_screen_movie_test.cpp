/*
 * Plays clips full screen and checks the status handed back, the overlay object and, with a real
 * GL context, the pixels. PlayFullScreenMovie returns a status that later world frames bring up to
 * date: it leaves Playing for Ended or Skipped, or is Failed straight away. The base fixture runs
 * on the null device, where a clip is timed but not decoded; the pixel fixture overrides mode() to
 * draw offscreen. Time passes only through world->Frame, so the tests do not wait in real time.
 */
#include "bf/video/full_screen_movie.h"
#include "../graphics/graphics_fixture.h"
#include "bf/core/application.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/graphics_system.h"
#include "bf/input/input.h"
#include "bf/render/render_device.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/image.h"
#include "bf/ui/register.h"
#include "bf/ui/ui_system.h"
#include "video_fixture.h"

namespace bf::video::test {
namespace {

using Outcome = MovieStatus::Outcome;

using bf::test::MakeDevice;

class FullScreenMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineStatics();
    Input::Reset();
    Application::SetScreenSize(320, 240);
    // The virtual mode() can be called here because the object is complete; in the constructor the
    // base version would run even for the pixel fixture.
    device = MakeDevice(mode(), {320, 240});
    // The skip leaves SetUp before a world exists. The test body is not run but TearDown still is,
    // and its reset of an empty pointer does nothing.
    if (!device) GTEST_SKIP() << "no offscreen GL context on this machine";
    world = std::make_unique<World>();
    // Steps input as part of the world's frame, so these tests can call world->Frame alone.
    world->AddSystem(Phase::PreUpdate, [] { Input::BeginFrame(); });
    ui::InstallUi(*world);
    InstallGraphics(*world, *device);
    options.skippableAfter = 1.f;
  }
  void TearDown() override {
    // The world goes before the device, because its graphics system was installed with a reference
    // to that device.
    world.reset();
    Input::Reset();
    // Resetting the engine statics does not cover the screen size, so it is put back by hand for
    // tests that expect 1400x800.
    Application::SetScreenSize(1400, 800);
  }
  virtual gfx::RenderMode mode() const { return gfx::RenderMode::Null; }
  // Turns seconds into whole frames, rounded to the nearest: 1.9 s is 114 frames and 0.15 s is 9.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) world->Frame(1.f / 60);
  }
  bool OverlayShown() const { return world->Find("FullScreenMovie") != nullptr; }

  std::unique_ptr<gfx::RenderDevice> device;
  std::unique_ptr<World> world;
  FullScreenMovieOptions options;
};

TEST_F(FullScreenMovieTest, PlaysToItsEndAsASpriteTheSizeOfTheClip) {
  auto movie = PlayFullScreenMovie(*world, kClip.string(), options);
  ASSERT_EQ(movie->outcome, Outcome::Playing) << movie->error;
  world->Frame(1.f / 60);
  GameObject* picture = world->Find("FullScreenMovie/Picture");
  ASSERT_TRUE(picture);
  const std::string sprite = picture->GetComponent<ui::Image>()->sprite;
  // On the null device the clip is timed, not decoded: no sprite is made (the offscreen test below
  // checks the sprite a decoded clip makes).
  EXPECT_EQ(GraphicsSystem::Find(*world)->sprites().SizeOf(sprite), glm::ivec2(0, 0));
  // With the frame above this makes 115 frames, about 1.92 s, just short of the clip's 2 s. The 9
  // frames after the check bring it to about 2.07 s, just past the end.
  Run(1.9f);
  EXPECT_EQ(movie->outcome, Outcome::Playing);
  Run(0.15f);
  EXPECT_EQ(movie->outcome, Outcome::Ended);
  EXPECT_TRUE(movie->error.empty()) << movie->error;
  EXPECT_NEAR(movie->length, 2.0, 0.05);
  // Counts the clip's own frames, 20 in 2 s, and not the 120 or so world frames that passed
  // meanwhile.
  EXPECT_EQ(movie->framesShown, 20);
  EXPECT_FALSE(OverlayShown()) << "the overlay goes when the clip is over";
}

TEST_F(FullScreenMovieTest, ATapOrAKeySkipsItOnlyAfterItsFirstSecond) {
  struct Case {
    const char* how;
    bool key;
  };
  // Both cases play in the same world, so the second also needs the first one's overlay to be
  // gone.
  for (const Case& c : {Case{"key", true}, Case{"tap", false}}) {
    auto movie = PlayFullScreenMovie(*world, kClip.string(), options);
    // A failed ASSERT in here leaves only the lambda; the test itself goes on.
    auto press = [&] {
      if (c.key)
        Input::Tap("Space");
      else
        ASSERT_TRUE(ui::TapAt(*world, 160, 120));
    };
    // The first press comes at 0.5 s. The checks at 0.8 s and 1.1 s lie on either side of the one
    // second limit, so a press that was stored would show at the second. The press at 1.1 s must
    // then end the clip by 1.2 s.
    Run(0.5f);
    press();
    Run(0.3f);
    EXPECT_EQ(movie->outcome, Outcome::Playing) << c.how << " in the first second does not skip";
    Run(0.3f);
    EXPECT_EQ(movie->outcome, Outcome::Playing) << c.how << ": an early press is not kept for later";
    press();
    Run(0.1f);
    EXPECT_EQ(movie->outcome, Outcome::Skipped) << c.how;
    EXPECT_LT(movie->secondsPlayed, 1.3);
    EXPECT_FALSE(OverlayShown());
  }
}

TEST_F(FullScreenMovieTest, AClipThatCannotPlayFailsAtOnceAndLeavesNothingBehind) {
  TempFolder tmp;
  auto movie = PlayFullScreenMovie(*world, (tmp.path() / "none.mp4").string(), options);
  // Read before a frame has run: a missing file is reported by the call itself.
  EXPECT_EQ(movie->outcome, Outcome::Failed);
  EXPECT_NE(movie->error.find("none.mp4: no such file"), std::string::npos) << movie->error;
  world->Frame(1.f / 60);
  EXPECT_FALSE(OverlayShown());
}

TEST_F(FullScreenMovieTest, AClipCutShortEndsEarlyAndSaysSo) {
  TempFolder tmp;
  const auto cut = tmp.Truncated(0.6);
  auto movie = PlayFullScreenMovie(*world, cut.string(), options);
  // Longer than the whole clip, so the movie must be over however much of it could be played.
  Run(2.5f);
  ASSERT_TRUE(movie->finished());
  ASSERT_FALSE(movie->error.empty()) << "a clip that is not whole is not passed off as whole";
  EXPECT_NE(movie->error.find(cut.filename().string()), std::string::npos) << movie->error;
  // Whether a cut clip plays in part or fails to open is left open. Both must name the file in the
  // error; only one that played has to say "cut short" and stop before the full 2 s.
  if (movie->outcome == Outcome::Ended) {
    EXPECT_LT(movie->secondsPlayed, 1.9);
    EXPECT_NE(movie->error.find("cut short"), std::string::npos) << movie->error;
  }
  EXPECT_FALSE(OverlayShown());
}

TEST_F(FullScreenMovieTest, RemovedWithItsSceneItCountsAsSkipped) {
  auto movie = PlayFullScreenMovie(*world, kClip.string(), options);
  world->Frame(1.f / 60);
  // Takes the overlay away while the clip is still playing. The status is held by the caller and
  // can still be read afterwards.
  world->Remove(*world->Find("FullScreenMovie"));
  world->Frame(1.f / 60);
  EXPECT_EQ(movie->outcome, Outcome::Skipped) << "whoever waits for it is not left hanging";
}

// On a real GL context: the clip is drawn centred on black with its aspect kept.
class FullScreenMoviePixels : public FullScreenMovieTest {
  gfx::RenderMode mode() const override { return gfx::RenderMode::Offscreen; }
};

TEST_F(FullScreenMoviePixels, TheClipFillsTheWidthBetweenBlackBars) {
  auto movie = PlayFullScreenMovie(*world, kClip.string(), options);
  world->Frame(1.f / 60);
  const std::string sprite = world->Find("FullScreenMovie/Picture")->GetComponent<ui::Image>()->sprite;
  // On this device the clip is decoded, so its sprite has the clip's size; 64x36 is the 16:9 used
  // for the bars below.
  EXPECT_EQ(GraphicsSystem::Find(*world)->sprites().SizeOf(sprite), glm::ivec2(64, 36));
  auto early = device->ReadPixels();
  ASSERT_TRUE(early) << early.error();
  // 320 wide at 16:9 is 180 high: 30 rows of black above and below.
  EXPECT_EQ(Hue(early.value().At(160, 120)), 'r');
  // Near the left edge and inside rows 30..210, so red here means that the picture reaches the
  // sides. Rows 10 and 230 below lie in the two bars.
  EXPECT_EQ(Hue(early.value().At(5, 60)), 'r');
  EXPECT_EQ(Hue(early.value().At(160, 10)), 'k');
  EXPECT_EQ(Hue(early.value().At(160, 230)), 'k');
  Run(1.5f);
  auto later = device->ReadPixels();
  ASSERT_TRUE(later);
  // The same pixel was red after the first frame, so blue shows that new clip frames reach the
  // screen and not just the first one.
  EXPECT_EQ(Hue(later.value().At(160, 120)), 'b') << "the texture follows the clip";
}

}  // namespace
}  // namespace bf::video::test
