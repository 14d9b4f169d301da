// An NPC template as the level files write it: an Animator and a BehaviorTree whose tree drives the
// animator by name, with starting variables (a route of child objects) given as scene data.
#include "bf/animation/scene/animation_assets.h"
#include "bf/animation/scene/animation_system.h"
#include "bf/animation/scene/animator.h"
#include "bf/base/log.h"
#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/behaviour/scene/behaviour_system.h"
#include "bf/behaviour/scene/tree_assets.h"
#include "bf/core/assets.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace bf::test {
namespace {

std::filesystem::path Root() {
  return std::filesystem::temp_directory_path() / ("bf_npc_template_test_" + std::to_string(getpid()));
}

void Write(const std::string& relative, const std::string& text) {
  const auto path = Root() / relative;
  // Opening a stream does not create folders, so the subfolder of a path such as "trees/race.yaml"
  // has to exist first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class NpcTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearTreeAssetCache();  // every case rewrites the files under the same names
    ClearAnimationAssetCache();
    Time::Reset();
    log::SetMuted(true);
    // Only Walk moves Body along z, from 0 to 1 in a second, so a z above 0 later proves that the
    // animator left Idle.
    Write("animation/npc.clips.yaml", R"yaml(clips:
  - {name: Idle, length: 1, loop: true, tracks: {Body: {position: [{time: 0, value: [0, 0, 0]}]}}}
  - {name: Walk, length: 1, loop: true, tracks: {Body: {position: [{time: 0, value: [0, 0, 0]}, {time: 1, value: [0, 0, 1]}]}}}
)yaml");
    Write("animation/npc.controller.yaml", R"yaml(name: Npc
parameters: [{name: walk, type: trigger}]
states: [{name: Idle, clip: Idle}, {name: Walk, clip: Walk}]
transitions: [{from: Idle, to: Walk, conditions: [{parameter: walk, mode: If}]}]
)yaml");
    // A Sequence stops at its first failing child, so the trigger is reached only if both
    // comparisons hold. Neither variable has a value here: Points must be set and Laps must be 3
    // through the template. SetTrigger is called by name and is answered by the Animator on the
    // same object.
    Write("trees/race.yaml", R"yaml(variables: [{name: Points, type: objectList}, {name: Laps, type: int}]
root:
  type: Sequence
  children:
    - {type: CompareVariable, variable: Points, op: isSet}
    - {type: CompareVariable, variable: Laps, op: ==, value: 3}
    - {type: Action, call: SetTrigger, args: {arg: walk}}
)yaml");
    // The object paths are relative to the racer, so Route/A means the child of this very
    // instance. With restartWhenComplete off the tree stays Finished, which the test can then
    // read; otherwise it would begin again.
    Write("templates/Racer.yaml", R"yaml(root:
  name: Racer
  components:
    - type: Animator
      controller: animation/npc.controller.yaml
      clipLibrary: animation/npc.clips.yaml
    - type: BehaviorTree
      externalBehavior: trees/race.yaml
      restartWhenComplete: false
      variables:
        - {name: Points, type: objectList, objectListValue: [Route/A, Route/B]}
        - {name: Laps, type: int, intValue: 3}
  children:
    - name: Body
    - name: Route
      children: [{name: A}, {name: B}]
)yaml");
    InstallBehaviourTrees(world);
    InstallAnimation(world);
  }
  void TearDown() override {
    Time::Reset();
    log::SetMuted(false);
    std::filesystem::remove_all(Root());
  }

  // Must stay above `world`, whose initialiser uses it: members are initialised in the order of
  // their declaration. Only the folder's path is needed at this point, as SetUp writes the files
  // afterwards.
  std::shared_ptr<AssetDatabase> assets = std::make_shared<AssetDatabase>(Root().string());
  World world{assets};
};

TEST_F(NpcTemplate, SceneDataStartsTheTreeWhichDrivesTheAnimatorByName) {
  GameObject* racer = world.Instantiate(TemplateRef{"Racer"});
  ASSERT_NE(racer, nullptr);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(assets->errors().empty()) << assets->errors().front().ToString();
  auto* tree = racer->GetComponent<BehaviorTree>();
  auto* animator = racer->GetComponent<Animator>();
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(animator, nullptr);

  // Leaves time for the tree to start and tick, for the animator to take the trigger and for the
  // walk clip to advance.
  for (int i = 0; i < 3; ++i) world.Frame(0.1f);
  EXPECT_TRUE(tree->BindErrors().empty());
  ASSERT_NE(tree->GetVariable("Points"), nullptr);
  const auto points = std::get<bt::ObjectList>(*tree->GetVariable("Points"));
  // The list holds object ids in the order written in the template, so the comparison covers the
  // order as well as the objects.
  EXPECT_EQ(points, (bt::ObjectList{racer->transform().Find("Route/A")->gameObject().id(),
                                    racer->transform().Find("Route/B")->gameObject().id()}));
  EXPECT_EQ(tree->runner().State(), bt::RunState::Finished)
      << "the scene's Laps of 3 let the sequence through";
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Walk")
      << "the tree's SetTrigger reached the Animator";
  EXPECT_GT(racer->transform().Find("Body")->localPosition().z, 0.f) << "and the walk clip moves the body";
}

TEST_F(NpcTemplate, BrokenAssetsAreReportedWithFileAndLineWhenTheNpcAppears) {
  Write("trees/race.yaml", "root:\n  type: Sequence\n  chidren: []\n");
  Write("animation/npc.controller.yaml", "name: Npc\nstates:\n  - {name: Idle, clip: Run}\n");
  GameObject* racer = world.Instantiate(TemplateRef{"Racer"});
  ASSERT_NE(racer, nullptr);
  bool treeReported = false, controllerReported = false;
  // Collects with |= because the two faults may appear in any order and among other errors. No
  // frame has run yet, so the reports must come from instantiating alone.
  for (const Diagnostic& e : assets->errors()) {
    treeReported |= e.file.ends_with("trees/race.yaml") && e.line == 3;
    controllerReported |= e.file.ends_with("animation/npc.controller.yaml") && e.line == 3;
  }
  EXPECT_TRUE(treeReported) << "the unknown key 'chidren' on line 3, as soon as the NPC exists";
  EXPECT_TRUE(controllerReported) << "the unknown clip 'Run' on line 3";
  // Two frames show that an NPC with broken assets can live in a running world: nothing crashes
  // and its tree stays idle.
  world.Frame(0.1f);
  world.Frame(0.1f);
  EXPECT_FALSE(racer->GetComponent<BehaviorTree>()->IsRunning());
}

}  // namespace
}  // namespace bf::test
