/*
 * Runs the splash scene frame by frame and checks when the clip, the still splash and the menu
 * show, which analytics events are written and how often the menu is built; the last two tests
 * time a spinner and an image fade. Run turns seconds into frames of 1/60 s, so the splash tests
 * look shortly before and shortly after a change. The creation counter is static and outlives a
 * world, so a test that builds several worlds zeroes it for each.
 */
#include "bf/input/input.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "flow/image_fader.h"
#include "flow/play_movie.h"
#include "flow/spinner_controller.h"
#include "flow_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace bf::game::test {
namespace {

TEST_F(FlowTest, SplashFileNameGetsTheExtensionOnlyWhenItHasNone) {
  struct Case {
    const char* given;
    const char* used;
  };
  // Having an extension is what counts, not having .mp4: clip.mp4.old is left as it is, while
  // intro gets .mp4 added.
  for (const Case& c : {Case{"intro", "intro.mp4"}, Case{"intro.mp4", "intro.mp4"},
                        Case{"clip.mp4.old", "clip.mp4.old"}, Case{"", ".mp4"}}) {
    GameObject& o = world->CreateObject("Splash");
    auto* movie = o.AddComponent<playMovie>();
    movie->FileName = c.given;
    world->Frame(1.f / 60);
    EXPECT_EQ(movie->FileName, c.used) << "given '" << c.given << "'";
    world->Remove(o);
    world->Frame(1.f / 60);
  }
}

// The fixture's clip (StreamingAssets/intro.mp4) lasts two seconds and starts after the splash's
// first second.
TEST_F(FlowTest, SplashPlaysItsClipThenOpensTheMenuThroughOneLoad) {
  world->scenes().LoadSceneImmediately(0);
  world->Frame(1.f / 60);
  EXPECT_EQ(Events(), std::vector<std::string>{"GameLaunch:Splash"});
  Run(1.5f);
  EXPECT_TRUE(world->Find("FullScreenMovie")) << "the clip plays full screen after the first second";
  // One frame plus 1.5 s and 1.4 s makes 175 frames, about 2.92 s. The clip ends at about 3 s (one
  // second of waiting, two of playing), so the menu must not be active yet; the 12 frames that
  // follow bring the time to 3.12 s, past the end.
  Run(1.4f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 0) << "the menu, long loaded, waits for the clip";
  EXPECT_EQ(Events(), std::vector<std::string>{"GameLaunch:Splash"});
  Run(0.2f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"GameLaunch:Splash", "GameLaunch:SplashShown"}));
  EXPECT_EQ(CreationCounter::created, 1) << "the menu is built once, not once per background load";
  EXPECT_FALSE(world->scenes().loadPending());
}

TEST_F(FlowTest, AKeyOrTapSkipsTheSplashClipAfterItsFirstSecond) {
  // Begins an input frame ahead of the components' updates in each world frame, so that a key
  // tapped between two Runs can be seen by the scene.
  world->AddSystem(Phase::PreUpdate, [] { Input::BeginFrame(); });
  world->scenes().LoadSceneImmediately(0);
  Run(1.5f);
  // At 1.5 s the clip has played for half a second, so both the key and the tap come too early.
  // The scene is checked at 1.9 s, still inside the clip's first second.
  Input::Tap("Escape");
  ASSERT_TRUE(ui::TapAt(*world, 700, 400));
  Run(0.4f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 0) << "half a second into the clip nothing skips it";
  Run(0.2f);  // the clip's first second is over
  // At 2.1 s the clip has played for 1.1 s and may be skipped. Left alone it would end at about 3
  // s, so a menu that is active at 2.2 s can only come from this tap.
  ASSERT_TRUE(ui::TapAt(*world, 700, 400));
  Run(0.1f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"GameLaunch:Splash", "GameLaunch:SplashShown"}));
  // Input is static, so the keys are cleared here rather than carried into the next test.
  Input::Reset();
}

TEST_F(FlowTest, WithoutAPlayableClipTheStillSplashLeadsToTheMenu) {
  // The fixture's assets copied, with the clip removed or replaced by a damaged one.
  const std::filesystem::path assets = dir / "assets";
  // The copy lives inside the test's data folder: the cases can delete or damage the clip without
  // touching the shared fixtures, and TearDown removes it along with the folder.
  std::filesystem::create_directories(assets);
  std::filesystem::copy(BF_FLOW_FIXTURES, assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path clip = assets / "StreamingAssets" / "intro.mp4";
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"no clip", [&] { std::filesystem::remove(clip); }, "intro.mp4: no such file"},
      {"not a clip", [&] { std::ofstream(clip) << "these are not the pictures you are looking for"; },
       "intro.mp4: not a video file"},
      {"a clip cut off in its header", [&] { std::filesystem::resize_file(clip, 300); }, "intro.mp4"},
  };
  for (const Case& c : cases) {
    // The case before may have deleted or damaged the clip, so each one starts from a whole copy.
    std::filesystem::copy_file(std::filesystem::path(BF_FLOW_FIXTURES) / "StreamingAssets" / "intro.mp4",
                               clip, std::filesystem::copy_options::overwrite_existing);
    c.damage();
    // The analytics file survives a change of world. Without its removal the second case would
    // read the first one's two events ahead of its own.
    std::filesystem::remove(dir / "analytics.jsonl");
    CreationCounter::created = 0;
    world.reset();  // one world at a time: the new one becomes the current one
    world = std::make_unique<World>(std::make_shared<AssetDatabase>(assets.string()));
    ui::InstallUi(*world);
    world->scenes().LoadSceneImmediately(0);
    log::SetMuted(true);
    log::Capture capture;
    Run(1.1f);
    log::SetMuted(false);
    GameObject* still = world->Find("Still");
    ASSERT_TRUE(still) << c.what;
    EXPECT_TRUE(still->activeSelf()) << c.what << ": the still splash shows after the first second";
    size_t problems = 0;
    // Counts every level except Info, so a second warning or an extra error fails the test just as
    // a missing line does.
    for (const auto& line : capture.lines()) problems += line.level != LogLevel::Info ? 1 : 0;
    EXPECT_EQ(problems, 1u) << c.what << ": one clear line";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.says)) << c.what;
    // The still splash shows from about 1 s. The checks at 2.1 s and 2.7 s therefore require it to
    // stay for more than 1.1 s and the menu to be active by 1.7 s after it appeared.
    Run(1.f);
    EXPECT_EQ(world->scenes().activeSceneIndex(), 0) << c.what << ": the still splash is seen for a moment";
    Run(0.6f);
    EXPECT_EQ(world->scenes().activeSceneIndex(), 1) << c.what;
    EXPECT_EQ(CreationCounter::created, 1) << c.what;
    EXPECT_EQ(Events(), (std::vector<std::string>{"GameLaunch:Splash", "GameLaunch:SplashShown"})) << c.what;
  }
}

// The splash with a video player in its scene: the menu opens when the player's clip ends; with no
// clip, or one that cannot play, at once behind the still splash.
TEST_F(FlowTest, SplashWithAScenePlayerOpensTheMenuWhenItsClipEnds) {
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::create_directories(assets);
  std::filesystem::copy(BF_FLOW_FIXTURES, assets, std::filesystem::copy_options::recursive);
  struct Case {
    const char* what;
    const char* clip;  // the player's url; nullptr: no player in the scene
    float menuBy;      // seconds after which the menu is active
  };
  // menuBy also picks the way a case is run: above one second it is checked just before and at
  // that time, otherwise after exactly one frame.
  for (const Case& c :
       {Case{"no player", nullptr, 1.f / 60}, Case{"a clip", "StreamingAssets/intro.mp4", 2.1f},
        Case{"a missing clip", "StreamingAssets/gone.mp4", 1.f / 60}}) {
    // The player field and the Screen object it names are written together or left out together.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the new world reads it.
    std::ofstream(assets / "scenes" / "Splash.yaml")
        << "objects:\n  - name: Splash\n    components:\n      - type: playMovie1\n"
        << (c.clip ? "        player: Screen\n" : "") << "        splash: Still\n"
        << "  - name: Still\n    active: false\n"
        << (c.clip ? std::string("  - name: Screen\n    components:\n      - type: VideoPlayer\n        "
                                 "playOnAwake: true\n"
                                 "        url: ") +
                         c.clip + "\n"
                   : std::string());
    world.reset();
    CreationCounter::created = 0;
    world = std::make_unique<World>(std::make_shared<AssetDatabase>(assets.string()));
    world->scenes().LoadSceneImmediately(0);
    // Finds see active objects only: the still splash is found once it shows (with no player, as
    // the scene is created; a player that fails shows it in the first frame, and the menu replaces
    // the scene at that frame's end).
    if (!c.clip) {
      EXPECT_TRUE(world->Find("Still")) << c.what;
    }
    if (c.menuBy > 1.f) {
      // This splash has no first second of waiting: the clip starts with the scene and lasts two
      // seconds, so 1.9 s falls before its end and 2.1 s after it.
      Run(c.menuBy - 0.2f);
      EXPECT_EQ(world->scenes().activeSceneIndex(), 0) << c.what << ": the menu waits for the clip";
      Run(0.2f);
    } else {
      world->Frame(c.menuBy);
    }
    EXPECT_EQ(world->scenes().activeSceneIndex(), 1) << c.what;
    EXPECT_EQ(CreationCounter::created, 1) << c.what;
  }
}

TEST_F(FlowTest, SpinnerTurnsSixTenthsOfATurnEverySecond) {
  GameObject& o = world->CreateObject("Spinner");
  o.AddComponent<ui::RectTransform>();
  o.AddComponent<SpinnerController>();
  Run(1.f);
  // Six tenths of 360 degrees is 216; the minus sign makes the turn clockwise about z.
  const glm::quat expected = glm::angleAxis(glm::radians(-216.f), glm::vec3(0, 0, 1));
  // A quaternion and its negative are the same rotation, so the dot product is compared without
  // its sign; 1 means equal.
  EXPECT_GT(std::abs(glm::dot(o.transform().localRotation(), expected)), 0.99999f);
  Time::SetTimeScale(0.f);
  const glm::quat paused = o.transform().localRotation();
  Run(0.5f);
  EXPECT_GT(std::abs(glm::dot(o.transform().localRotation(), paused)), 0.999999f)
      << "the spinner runs on game time";
}

TEST_F(FlowTest, ImageFaderIsOpaqueAfterOneSecondAndClearAfterTwo) {
  GameObject& o = world->CreateObject("Glow");
  auto* image = o.AddComponent<ui::Image>();
  image->color.w = 0.f;
  o.AddComponent<ImageFader>()->img = Ref<ui::Image>(image);
  world->Frame(1.f / 60);  // starts
  // The fade is linear, a full change of alpha per second, so one frame is worth about 0.017. The
  // tolerance of 0.02 leaves room for being one frame off.
  Run(0.5f);
  EXPECT_NEAR(image->color.w, 0.5f, 0.02f);
  Run(0.5f);
  EXPECT_NEAR(image->color.w, 1.f, 0.02f);
  Run(1.f);
  EXPECT_NEAR(image->color.w, 0.f, 0.02f);
  // A quarter of a second into the next cycle alpha is back at about 0.25. The final check that it
  // exceeds 0.2 shows that the fade repeats, and that the value held at time scale 0 is not merely
  // the clear end of a finished fade.
  Run(0.25f);
  Time::SetTimeScale(0.f);
  const float held = image->color.w;
  Run(1.f);
  EXPECT_EQ(image->color.w, held);
  EXPECT_GT(held, 0.2f);
}

}  // namespace
}  // namespace bf::game::test
