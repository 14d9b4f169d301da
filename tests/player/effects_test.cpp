// The small effect components of the levels: removal after a time, pick-ups that vanish when the
// hero touches them, props turning about the world's vertical axis.
#include "fixture.h"

#include "bf/core/assets.h"
#include "bf/core/time.h"
#include "register.h"
#include "world/destroy_after.h"
#include "world/fruits.h"
#include "world/on_collision_effect_destroy.h"
#include "world/pe_destory_timed.h"
#include "world/rotate_around.h"
#include "world/self_destroy.h"
#include "world/spawn_manager.h"

#include <glm/geometric.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace bf::test {
namespace {

using namespace bf::game;

// An empty subclass gives these tests a suite name of their own, while each one still gets a
// freshly built world and hero from the fixture.
class EffectsTest : public CharacterFixture {};

TEST_F(EffectsTest, SelfDestroyRemovesAfterItsTimeCountedFromTheLastActivation) {
  GameObject& effect = world->CreateObject("Burst");
  effect.AddComponent<SelfDestroy>()->time = 1.f;
  // Survival is asked of this ref, which reads false once the object is gone; the C++ reference
  // `effect` may not be used after that.
  const ObjectRef ref(&effect);
  StepSeconds(0.5f);
  effect.SetActive(false);  // switched off half way: the old timer must not remove it
  // Half a second shown plus one second hidden makes 1.5 s, past the 1 s limit. The check that
  // follows is an ASSERT because the object is used again right after it.
  StepSeconds(1.f);
  ASSERT_TRUE(ref);
  effect.SetActive(true);
  // A timer that merely resumed would remove the object 0.5 s into this showing. Surviving 0.9 s
  // and being gone by 1.1 s shows that the count began again at zero.
  StepSeconds(0.9f);
  EXPECT_TRUE(ref) << "0.9 s into the new showing";
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, DestroyAfterRemovesAtItsTimeAndPausedTimeHoldsIt) {
  GameObject& prop = world->CreateObject("Smoke");
  prop.AddComponent<destroyAfter>()->secondsToDestroy = 2.f;
  const ObjectRef ref(&prop);
  StepSeconds(1.f);
  // Frames go on running at scale 0, 300 of them here, but they must not count. The running total
  // is 1 s before the pause, then 1.9 s and 2.1 s after it, either side of the 2 s limit.
  Time::SetTimeScale(0.f);
  StepSeconds(5.f);
  EXPECT_TRUE(ref) << "paused";
  Time::SetTimeScale(1.f);
  StepSeconds(0.9f);
  EXPECT_TRUE(ref);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, APickUpVanishesOnlyWhenTheHeroTouchesIt) {
  GameObject& pickUp = AddTrigger("Butterfly", "Untagged", {0, 0.5f, 4}, 0.6f);
  pickUp.AddComponent<OnCollisionEffectDestroy>();
  const ObjectRef ref(&pickUp);
  // Every walker stands right inside the trigger, so touching alone is shown not to be enough.
  // Each is removed before the next one comes, and the last case has the pick-up's own tag.
  for (const std::string tag : {"Enemy", "Friend", "Untagged"}) {
    GameObject& walker = AddNpc("Walker", {0, 0, 4}, tag);
    Step(3);
    EXPECT_TRUE(ref) << tag;
    world->Remove(walker);
    Step(1);
  }
  hero->transform().SetPosition({0, 0, 4});
  Step(2);
  EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, RotateAroundSpinsInPlaceAtTheOriginAndCirclesItElsewhere) {
  struct Case {
    glm::vec3 start;
  };
  for (const Case& c : {Case{{0, 2, 0}}, Case{{10, 3, 0}}, Case{{-4, 0, 6}}}) {
    GameObject& prop = world->CreateObject("Prop");
    prop.transform().SetPosition(c.start);
    prop.AddComponent<RotateAround>();
    // The start pose is read after this frame, so the quarter turn is measured between two moments
    // when the prop is already turning.
    Step(1);  // starts turning from its first frame
    const glm::vec3 p0 = prop.transform().position();
    const glm::vec3 f0 = prop.transform().forward();
    // 90 degrees in 4.5 s means 20 degrees a second.
    StepSeconds(4.5f);  // 90 degrees
    const glm::vec3 p = prop.transform().position();
    const glm::vec3 f = prop.transform().forward();
    EXPECT_NEAR(p.y, c.start.y, 1e-4f);
    // The distance from the vertical axis must not change: 10 for the second case, about 7.2 for
    // the third.
    EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), glm::length(glm::vec2(c.start.x, c.start.z)), 1e-3f);
    // A zero dot product fits a quarter turn either way, so the direction is compared separately
    // below.
    EXPECT_NEAR(glm::dot(f, f0), 0.f, 1e-3f) << "faced a quarter turn round";
    // Circling: the position turned by the same quarter turn, the same way as the facing.
    if (glm::length(glm::vec2(p0.x, p0.z)) > 1.f) {
      const glm::vec2 a(p0.x, p0.z), b(p.x, p.z), fa(f0.x, f0.z), fb(f.x, f.z);
      // The dot product grows with the square of the radius, up to 100 here, hence the wider
      // tolerance than for the unit facings.
      EXPECT_NEAR(glm::dot(a, b), 0.f, 1e-2f);
      // Each bracket is a 2D cross product whose sign gives the sense of the turn. Their product
      // is positive when position and facing turned the same way.
      EXPECT_GT((a.x * b.y - a.y * b.x) * (fa.x * fb.y - fa.y * fb.x), 0.f);
    } else {
      EXPECT_LT(glm::length(p - c.start), 1e-4f) << "in place";
    }
    world->Remove(prop);
  }
}

// Level data may name the components that have no behaviour: a template carrying them builds
// without an asset problem, and each is there on the copy.
TEST(EffectNames, ATemplateNamingTheBehaviourlessComponentsBuilds) {
  namespace fs = std::filesystem;
  // This is a plain TEST without the fixture's SetUp, so it registers the component types itself
  // before the template names them.
  RegisterGameComponents();
  // The process id keeps test processes running side by side out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("bf_effect_names_" + std::to_string(::getpid()));
  fs::create_directories(root / "templates");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the world looks for it.
  std::ofstream(root / "templates" / "Orchard.yaml") << "root:\n"
                                                        "  name: Orchard\n"
                                                        "  components:\n"
                                                        "    - {type: SpawnManager}\n"
                                                        "  children:\n"
                                                        "    - name: Apple\n"
                                                        "      tag: Fruits\n"
                                                        "      components:\n"
                                                        "        - {type: Fruits}\n"
                                                        "    - name: Sparks\n"
                                                        "      components:\n"
                                                        "        - {type: PEDestoryTimed}\n";
  World world(std::make_shared<AssetDatabase>(root.string()));
  GameObject* orchard = world.Instantiate(TemplateRef{"Orchard"});
  ASSERT_TRUE(orchard);
  // Each asset problem becomes a failure with its own text, which says more than a bare count
  // would.
  for (const Diagnostic& e : world.assets()->errors()) ADD_FAILURE() << e.ToString();
  EXPECT_TRUE(orchard->GetComponent<SpawnManager>());
  EXPECT_TRUE(orchard->transform().Find("Apple")->gameObject().GetComponent<Fruits>());
  EXPECT_TRUE(orchard->transform().Find("Sparks")->gameObject().GetComponent<PEDestoryTimed>());
  fs::remove_all(root);
}

}  // namespace
}  // namespace bf::test
