#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "flow/image_fader.h"
#include "flow/play_movie.h"
#include "flow/spinner_controller.h"
#include "flow_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace bf::game::test {
namespace {

TEST_F(FlowTest, SplashFileNameGetsTheExtensionOnlyWhenItHasNone) {
  struct Case {
    const char* given;
    const char* used;
  };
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

TEST_F(FlowTest, SplashSendsItsEventAndOpensTheMenuThroughOneLoad) {
  log::SetMinimumPrintedLevel(LogLevel::Warning);
  world->scenes().LoadSceneImmediately(0);
  world->Frame(1.f / 60);
  EXPECT_EQ(Events(), std::vector<std::string>{"GameLaunch:Splash"});
  Run(2.f);
  log::SetMinimumPrintedLevel(LogLevel::Info);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 1);
  EXPECT_EQ(CreationCounter::created, 1) << "the menu is built once, not once per background load";
  EXPECT_FALSE(world->scenes().loadPending());
  // The menu was ready long before the one-second splash wait: the splash went with its scene.
  EXPECT_EQ(Events(), std::vector<std::string>{"GameLaunch:Splash"});
}

TEST_F(FlowTest, SpinnerTurnsSixTenthsOfATurnEverySecond) {
  GameObject& o = world->CreateObject("Spinner");
  o.AddComponent<ui::RectTransform>();
  o.AddComponent<SpinnerController>();
  Run(1.f);
  const glm::quat expected = glm::angleAxis(glm::radians(-216.f), glm::vec3(0, 0, 1));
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
  Run(0.5f);
  EXPECT_NEAR(image->color.w, 0.5f, 0.02f);
  Run(0.5f);
  EXPECT_NEAR(image->color.w, 1.f, 0.02f);
  Run(1.f);
  EXPECT_NEAR(image->color.w, 0.f, 0.02f);
  Run(0.25f);
  Time::SetTimeScale(0.f);
  const float held = image->color.w;
  Run(1.f);
  EXPECT_EQ(image->color.w, held);
  EXPECT_GT(held, 0.2f);
}

}  // namespace
}  // namespace bf::game::test
