/*
 * Plays single animations on objects and checks the value they write to a transform, an image, a
 * canvas group or a UI rectangle. The first group sets up its animations in code with a one-second
 * run, so the seconds passed to Run equal the share of the way covered. The second group creates
 * objects from template files, which also covers how curve names are read and how errors in them
 * are reported. A test sets its options, plays, advances time and compares.
 */
#include "bf/tween/tween_animation.h"
#include "bf/core/assets.h"
#include "bf/tween/register.h"
#include "bf/ui/canvas_group.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/register.h"
#include "tween_fixture.h"

namespace bf::tween::test {
namespace {

class TweenAnimationTest : public TweenTest {
 protected:
  // All targets share four-component ends, and a target uses the components it needs: alpha reads
  // x, a position or scale xyz, a colour all four. Delay, looping and time scale keep their
  // defaults unless a test sets them.
  TweenAnimation& Animation(GameObject& o, TweenTarget target, glm::vec4 from, glm::vec4 to) {
    auto* a = o.AddComponent<TweenAnimation>();
    a->target = target;
    a->from = from;
    a->to = to;
    a->duration = 1.f;
    return *a;
  }
};

TEST_F(TweenAnimationTest, PlayForwardShowsTheStartAtOnceAndStopsPlayingAtTheEnd) {
  GameObject& star = Make("Star");
  TweenAnimation& a = Animation(star, TweenTarget::LocalScale, glm::vec4(0.f), glm::vec4(2.f));
  world.Frame(1.f / 60);
  EXPECT_FALSE(a.IsPlaying()) << "not set to play on start";
  EXPECT_EQ(star.transform().localScale(), glm::vec3(1.f));
  a.PlayForward();
  EXPECT_TRUE(a.IsPlaying());
  // The start value is written by PlayForward itself, before any frame, so the object is not shown
  // at its old size first.
  EXPECT_EQ(star.transform().localScale(), glm::vec3(0.f));
  Run(0.5f);
  EXPECT_NEAR(star.transform().localScale().x, 1.f, 1e-3f);
  // Together 1.05 s, a little past the end, so rounding in the frame times cannot leave the run
  // unfinished. The final value is then exact.
  Run(0.55f);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_EQ(star.transform().localScale(), glm::vec3(2.f));
  a.PlayForward();  // a finished animation plays again from the start
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_EQ(star.transform().localScale(), glm::vec3(0.f));
}

TEST_F(TweenAnimationTest, PlayBackwardsRunsFromToBackToFrom) {
  GameObject& flash = Make("Flash");
  auto* group = flash.AddComponent<ui::CanvasGroup>();
  TweenAnimation& a = Animation(flash, TweenTarget::CanvasGroupAlpha, glm::vec4(0.f), glm::vec4(1.f));
  a.PlayBackwards();
  // Playing backwards also shows its first value at once, here the "to" end. A quarter of a second
  // later alpha is 1 - 0.25 = 0.75.
  EXPECT_EQ(group->alpha, 1.f);
  Run(0.25f);
  EXPECT_NEAR(group->alpha, 0.75f, 1e-3f);
}

TEST_F(TweenAnimationTest, PlayOnStartWaitsForItsDelayAndLoops) {
  GameObject& badge = Make("Badge");
  auto* image = badge.AddComponent<ui::Image>();
  TweenAnimation& a =
      Animation(badge, TweenTarget::ImageColor, glm::vec4(1.f, 1.f, 1.f, 0.f), glm::vec4(1.f, 0.f, 0.f, 1.f));
  // Set before the first frame, which is when the animation starts by itself.
  a.playOnStart = true;
  a.delay = 0.5f;
  a.loopType = LoopType::pingPong;
  world.Frame(1.f / 60);
  EXPECT_TRUE(a.IsPlaying());
  // The start colour shows during the delay, and the animation already counts as playing.
  EXPECT_EQ(image->color, glm::vec4(1.f, 1.f, 1.f, 0.f));
  Run(1.75f);  // with the first frame: 1.25 s + 1/60 s past the delay, on the way back
  // The first pass ends after 1 s, and the way back has used 0.25 s + 1/60 s, so progress is 0.75
  // - 1/60. Alpha rises with progress; green falls with it and is 1 minus that.
  EXPECT_NEAR(image->color.w, 0.75f - 1.f / 60, 1e-3f);
  EXPECT_NEAR(image->color.y, 0.25f + 1.f / 60, 1e-3f);
  EXPECT_TRUE(a.IsPlaying()) << "a looping animation keeps playing";
}

TEST_F(TweenAnimationTest, PausedGameFreezesItUnlessItIgnoresTheTimeScale) {
  GameObject& inWorld = Make("InWorld");
  GameObject& popup = Make("Popup");
  TweenAnimation& frozen = Animation(inWorld, TweenTarget::Rotation, glm::vec4(0.f), glm::vec4(0, 0, 90, 0));
  TweenAnimation& moving = Animation(popup, TweenTarget::Rotation, glm::vec4(0.f), glm::vec4(0, 0, 90, 0));
  moving.ignoreTimeScale = true;
  // Lets both components start while time still runs; the pause comes after.
  world.Frame(1.f / 60);
  Time::SetTimeScale(0.f);
  frozen.PlayForward();
  moving.PlayForward();
  Run(0.5f);
  EXPECT_NEAR(inWorld.transform().localEulerAngles().z, 0.f, 1e-3f);
  // Half of the one-second turn to 90 degrees. The frozen one stays at 0 but still counts as
  // playing, so it can go on after the pause.
  EXPECT_NEAR(popup.transform().localEulerAngles().z, 45.f, 1e-2f);
  EXPECT_TRUE(frozen.IsPlaying());
}

TEST_F(TweenAnimationTest, PositionMovesTheAnchoredPositionOfUiObjects) {
  GameObject& panel = Make("Panel", {7, 7, 7});
  // The rectangle decides what Position means: with it the anchored position moves, without it, as
  // on the rock, the local position does. Halfway these are -400 and 2.
  auto* rect = panel.AddComponent<ui::RectTransform>();
  TweenAnimation& slide = Animation(panel, TweenTarget::Position, glm::vec4(0, -800, 0, 0), glm::vec4(0.f));
  GameObject& rock = Make("Rock");
  TweenAnimation& lift = Animation(rock, TweenTarget::Position, glm::vec4(0.f), glm::vec4(0, 4, 0, 0));
  slide.PlayForward();
  lift.PlayForward();
  Run(0.5f);
  EXPECT_NEAR(rect->anchoredPosition.y, -400.f, 0.5f);
  EXPECT_EQ(panel.transform().position(), glm::vec3(7, 7, 7)) << "the UI object's transform is left alone";
  EXPECT_NEAR(rock.transform().localPosition().y, 2.f, 1e-3f);
}

TEST_F(TweenAnimationTest, MissingComponentIsAnErrorNamingTheObjectAndNothingPlays) {
  GameObject& bar = Make("HealthBar");
  TweenAnimation& a = Animation(bar, TweenTarget::ImageFill, glm::vec4(0.f), glm::vec4(1.f));
  // Keeps the expected error off the output; the capture still receives it.
  log::SetMuted(true);
  log::Capture capture;
  a.PlayForward();
  log::SetMuted(false);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "TweenAnimation on 'HealthBar': target ImageFill needs an Image"));
  EXPECT_FALSE(a.IsPlaying());
  // Runs frames after the refused start, to show that the animation without its image does not
  // fail later.
  Run(0.1f);
}

class TweenAnimationScene : public TweenTest {
 protected:
  // Component types are registered before any template is read, since the templates name them.
  void SetUp() override {
    RegisterTweenComponents();
    ui::RegisterUiComponents();
    TweenTest::SetUp();
  }
  std::shared_ptr<AssetDatabase> assets = std::make_shared<AssetDatabase>(BF_TWEEN_FIXTURES);
};

TEST_F(TweenAnimationScene, StarFromSceneDataPopsInWithItsCurve) {
  // A world of its own, because this one needs the fixture assets. Tweens are installed on it
  // before the star is created.
  World scene(assets);
  InstallTweens(scene);
  GameObject* star = scene.Instantiate(TemplateRef{"Star"});
  ASSERT_TRUE(star);
  Time::SetTimeScale(0.f);  // shown over a paused game; the star ignores the time scale
  // Fifteen frames are 0.25 s; the sixteen after that make 31/60 s, about 0.517 s, just past the
  // half-second run, so the scale has settled at exactly 1.
  for (int i = 0; i < 15; ++i) scene.Frame(1.f / 60);
  // easeOutBack overshoots: a quarter of a second into a half-second run it is past its size.
  EXPECT_GT(star->transform().localScale().x, 1.f);
  for (int i = 0; i < 16; ++i) scene.Frame(1.f / 60);
  EXPECT_EQ(star->transform().localScale(), glm::vec3(1.f));
  EXPECT_FALSE(star->GetComponent<TweenAnimation>()->IsPlaying());
}

TEST_F(TweenAnimationScene, UnknownCurveNameIsReportedWithFileLineAndField) {
  World scene(assets);
  log::SetMuted(true);
  // The returned object is not used: the test looks at the diagnostics that the asset database
  // collected while loading.
  scene.Instantiate(TemplateRef{"BrokenStar"});
  log::SetMuted(false);
  // Stops the test when there is no error, as front() on an empty list is undefined.
  ASSERT_FALSE(assets->errors().empty());
  const Diagnostic& e = assets->errors().front();
  EXPECT_EQ(e.file, "templates/BrokenStar.yaml");
  EXPECT_EQ(e.field, "ease");
  EXPECT_EQ(e.line, 6);
  EXPECT_NE(e.message.find("easeOutWobble"), std::string::npos);
}

}  // namespace
}  // namespace bf::tween::test
