/*
 * Steps a World frame by frame and compares the log that Recorder components write, along with the
 * answers of finders and handles, after each change to the scene. The fixture gives every test its
 * own World, while the log behind Calls() is shared and emptied in SetUp. Expected lists grow
 * until a test clears the log, so a later comparison repeats the earlier entries. Activation acts
 * inside the call that asks for it; removal hides an object from the finders at once but runs its
 * last calls in the next world.Frame.
 */
#include "recorder.h"

#include <gtest/gtest.h>

namespace bf::test {
namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRecorder();
    // The log is reached through a free function, not a fixture member, so entries left by an
    // earlier test would spoil the first comparison.
    Calls().clear();
  }
  World world;
};

using Strings = std::vector<std::string>;

TEST_F(Lifecycle, CallPointsRunInTheDocumentedOrder) {
  GameObject& o = world.CreateObject("a");
  o.AddComponent<Recorder>();
  EXPECT_EQ(Calls(), (Strings{"r.create", "r.enable"}));
  // Create and enable already ran inside AddComponent. Start waits for the first frame and comes
  // just before that frame's update.
  world.Frame(1.f / 60);
  EXPECT_EQ(Calls(), (Strings{"r.create", "r.enable", "r.start", "r.update", "r.late"}));
  Calls().clear();
  world.Remove(o);
  EXPECT_TRUE(Calls().empty()) << "removal waits for the end of the frame";
  EXPECT_EQ(world.Find("a"), nullptr) << "an object pending removal is not found";
  // The object pending removal still gets a full update and late call in this frame; disable and
  // remove follow at its end.
  world.Frame(1.f / 60);
  EXPECT_EQ(Calls(), (Strings{"r.update", "r.late", "r.disable", "r.remove"}));
}

TEST_F(Lifecycle, DeactivatingAnAncestorDisablesTheSubtreeAtOnce) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>()->label = "c";
  world.Frame(1.f / 60);
  Calls().clear();
  // Only the parent's own flag changes. The child keeps activeSelf true and is inactive through
  // its ancestor, which is why activating the parent is enough to bring it back.
  parent.SetActive(false);
  EXPECT_EQ(Calls(), (Strings{"c.disable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  world.Frame(1.f / 60);
  EXPECT_EQ(Calls(), (Strings{"c.disable"})) << "no update while inactive";
  // Coming back logs an enable alone: create belongs to the first activation and is not repeated.
  parent.SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"c.disable", "c.enable"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectIsCreatedWhenFirstActivated) {
  GameObject& o = world.CreateObject("o");
  o.SetActive(false);
  // With the object inactive, adding the component logs nothing; create is held back until
  // SetActive(true) below.
  o.AddComponent<Recorder>();
  EXPECT_TRUE(Calls().empty());
  o.SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"r.create", "r.enable"}));
}

TEST_F(Lifecycle, ObjectSpawnedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void OnUpdate() override {
      // Spawns once only; a second object in the next frame would add its own entries to the log.
      if (done) return;
      done = true;
      GameObject& o = world().CreateObject("late");
      // Inactive while the label is set. On an active object create and enable would run inside
      // AddComponent and be logged under the default label "r".
      o.SetActive(false);
      o.AddComponent<Recorder>()->label = "late";
      o.SetActive(true);
    }
    World& world() { return gameObject().world(); }
  };
  world.CreateObject("s").AddComponent<Spawner>();
  // The spawn happens in the middle of this frame's updates. The new component is created and
  // enabled at once but skips the rest of the frame, its late call included.
  world.Frame(1.f / 60);
  EXPECT_EQ(Calls(), (Strings{"late.create", "late.enable"})) << "no update of any kind before its start";
  world.Frame(1.f / 60);
  EXPECT_EQ(Calls(), (Strings{"late.create", "late.enable", "late.start", "late.update", "late.late"}));
}

TEST_F(Lifecycle, HandlesReadEmptyAfterRemovalTakesEffect) {
  GameObject& o = world.CreateObject("o");
  Recorder* r = o.AddComponent<Recorder>();
  // Both handles are taken before the removal. After the frame below only they may be asked, since
  // o and r then refer to things that are gone.
  ObjectRef objectRef = o.ref();
  Ref<Recorder> componentRef(r);
  world.Remove(o);
  EXPECT_TRUE(objectRef) << "still there until the end of the frame";
  world.Frame(1.f / 60);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  // Following an empty handle is a programmer's error: it stops with the reason in every build type.
  EXPECT_DEATH(objectRef->name(), "assertion .* failed: ObjectRef used after its object was removed");
  // EXPECT_DEATH runs the statement in a child process, so the failed assertion does not end this
  // test.
  EXPECT_DEATH(componentRef->enabled(), "assertion .* failed: Ref used after its component was removed");
}

TEST_F(Lifecycle, FindsByTagNamePathAndType) {
  GameObject& root = world.CreateObject("BG");
  GameObject& button = world.CreateObject("btn_Next", &root.transform());
  button.SetTag("Button");
  button.AddComponent<Recorder>();
  // Carries the same tag as the button, so a search that ignored activity would count two.
  GameObject& hidden = world.CreateObject("hidden", &root.transform());
  hidden.SetTag("Button");
  hidden.SetActive(false);

  EXPECT_EQ(world.FindWithTag("Button"), &button);
  EXPECT_EQ(world.FindAllWithTag("Button").size(), 1u) << "inactive objects are not found by tag";
  EXPECT_EQ(world.Find("BG/btn_Next"), &button);
  EXPECT_EQ(root.transform().Find("hidden"), &hidden.transform()) << "paths below a parent include inactive";
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), button.GetComponent<Recorder>());
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), button.GetComponent<Recorder>());
  // The search upwards starts at the object itself: the button has the Recorder, its parent has
  // none.
  EXPECT_EQ(button.GetComponentInParent<Recorder>(), button.GetComponent<Recorder>());
  // "Untagged" comes from the root, which was never given a tag.
  EXPECT_EQ(world.ActiveTags(), (Strings{"Button", "Untagged"}));
}

TEST_F(Lifecycle, FindingByTypeFollowsEveryChangeOfTheScene) {
  // Asked after each change, since answers are kept between changes.
  const auto labels = [this](bool includeInactive = false) {
    Strings out;
    for (Recorder* r : world.FindObjectsOfType<Recorder>(includeInactive)) out.push_back(r->label);
    return out;
  };
  GameObject& a = world.CreateObject("a");
  a.AddComponent<Recorder>()->label = "a";
  EXPECT_EQ(labels(), (Strings{"a"}));
  GameObject& b = world.CreateObject("b");
  b.AddComponent<Recorder>()->label = "b";
  EXPECT_EQ(labels(), (Strings{"a", "b"})) << "added";
  a.SetActive(false);
  EXPECT_EQ(labels(), (Strings{"b"})) << "deactivated";
  EXPECT_EQ(labels(true), (Strings{"a", "b"}));
  // b keeps its own active flag here; it drops out of the answer only because its new parent is
  // inactive.
  b.transform().SetParent(&a.transform());
  EXPECT_EQ(labels(), Strings{}) << "moved under an inactive parent";
  // Detached first, so b is active again by itself before a is switched back on.
  b.transform().SetParent(nullptr);
  a.SetActive(true);
  EXPECT_EQ(world.FindObjectOfType<Recorder>()->label, "a");
  // No frame is run between this removal and the check, so a component pending removal must
  // already be missing from the answer.
  world.Remove(*a.GetComponent<Recorder>());
  EXPECT_EQ(labels(), (Strings{"b"})) << "component removed";
  world.Remove(b);
  EXPECT_EQ(labels(), Strings{}) << "object removed";
  world.Frame(1.f / 60);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(Lifecycle, CallsByNameConvertArgumentsAndRejectMismatches) {
  Recorder* r = world.CreateObject("o").AddComponent<Recorder>();
  EXPECT_TRUE(r->CallMethod("Ping"));
  EXPECT_TRUE(r->CallMethod("PingInt", 7));
  EXPECT_FALSE(r->CallMethod("PingInt", std::string("seven")));
  EXPECT_FALSE(r->CallMethod("NoSuchMethod"));
  // The two refused calls leave no entry, and the argument 7 shows up in "r.ping7".
  EXPECT_EQ(Calls(), (Strings{"r.create", "r.enable", "r.ping", "r.ping7"}));
}

TEST_F(Lifecycle, RemovingTheParentRemovesChildrenAndDetaches) {
  GameObject& parent = world.CreateObject("p");
  GameObject& child = world.CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>()->label = "c";
  ObjectRef childRef = child.ref();
  // Only the parent is named; the child has to go with it, which the empty handle and the object
  // count of 0 confirm after the frame.
  world.Remove(parent);
  world.Frame(1.f / 60);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace bf::test
