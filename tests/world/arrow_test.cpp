// The target arrow: which object it leads to on each kind of level, and how it turns.
#include "world/arrow_controller.h"
#include "world_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include <set>
#include <string>
#include <vector>

namespace bf::game::testing {
namespace {

class ArrowWorld : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    hero = &Object("Hero", {0, 0, 0}, "Player");
    GameObject& pivot = world->CreateObject("TargetArrow", &hero->transform());
    pivot.transform().SetLocalPosition({0, 2.6f, 0});
    arrow = pivot.AddComponent<ArrowController>();
    others = {&Object("Bandit", {3, 0, 0}, "Enemy"), &Object("Apple", {0, 0, -8}, "Fruits"),
              &Object("Wanderer", {-12, 0, 0}, "Friend"), &Object("Finish", {0, 1.5f, 50}),
              &Object("ArrowHome", {0, 0, 20}, "Fence")};
  }
  // Leaves only the named objects (and the hero) active.
  void Keep(const std::set<std::string>& names) {
    for (GameObject* o : others) o->SetActive(names.contains(o->name()));
  }
  std::string TargetName() const { return arrow->target ? arrow->target->name() : "(none)"; }

  GameObject* hero = nullptr;
  ArrowController* arrow = nullptr;
  std::vector<GameObject*> others;
};

TEST_F(ArrowWorld, LeadsToTheNearestOfWhatIsLeftOfTheQuest) {
  struct Case {
    int level;
    std::set<std::string> present;
    const char* expected;
  };
  const std::set<std::string> all = {"Bandit", "Apple", "Wanderer", "Finish", "ArrowHome"};
  const Case cases[] = {
      {0, all, "Bandit"},                                   // everything counts: the nearest
      {8, all, "Apple"},                                    // beating bandits does not count here
      {3, {"Apple", "Wanderer", "ArrowHome"}, "Wanderer"},  // fruit counts on 0 and 8 only
      {24, {"Wanderer", "Bandit", "ArrowHome"}, "Bandit"},  // survival: as any fighting level
      {6, all, "Finish"},                                   // the race: the finish, however far
      {3, {"Apple", "ArrowHome"}, "ArrowHome"},             // nothing left to do: the fallback
      {5, {}, "(none)"},                                    // and without one, no target
  };
  for (const Case& c : cases) {
    Constants::selectedLevel = c.level;
    Keep(c.present);
    arrow->getTarget();
    EXPECT_EQ(TargetName(), c.expected) << "level " << c.level;
  }
}

TEST_F(ArrowWorld, TurnsOnlyAboutTheVerticalToFaceItsTargetWhateverTheHerosHeading) {
  Constants::selectedLevel = 0;
  hero->transform().SetRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
  world->Find("Bandit")->transform().SetPosition({3, 5, 0});  // above the arrow: still no tilt
  Frames(2);
  EXPECT_EQ(TargetName(), "Bandit");
  const glm::vec3 forward = arrow->transform().forward();
  EXPECT_NEAR(forward.x, 1.f, 1e-3f);
  EXPECT_NEAR(forward.y, 0.f, 1e-3f);
  EXPECT_NEAR(arrow->transform().up().y, 1.f, 1e-3f);
}

TEST_F(ArrowWorld, MovesOnWhenItsTargetIsBeatenOrSomethingNearerComesUp) {
  Constants::selectedLevel = 0;
  Frames(2);
  ASSERT_EQ(TargetName(), "Bandit");
  world->Find("Bandit")->SetTag("Untagged");  // beaten, still lying there
  Frames(1);
  EXPECT_EQ(TargetName(), "Apple");
  // A new bandit comes over the hill, nearer than the fruit: the arrow turns to him within its
  // retarget interval.
  Object("Bandit 2", {0, 0, 4}, "Enemy");
  Frames(static_cast<int>(arrow->retargetInterval * 60) + 2);
  EXPECT_EQ(TargetName(), "Bandit 2");
  EXPECT_NEAR(arrow->distance, 4.f, 1e-3f);
}

}  // namespace
}  // namespace bf::game::testing
