// The character templates spawn into a running world without an asset error: every component type,
// field and path resolves, each animator builds from its assets, and each NPC's tree binds to the
// methods of its object. A spawned enemy then thinks: it walks up to a hero in sight and hits it.
#include "bf/animation/scene/animation_system.h"
#include "bf/animation/scene/animator.h"
#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/behaviour/scene/behaviour_system.h"
#include "bf/core/assets.h"
#include "bf/core/session.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/register.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/physics_system.h"
#include "bf/physics/scene/register.h"
#include "bf/ui/register.h"
#include "register.h"
#include "world/enemy_ai.h"
#include "world/level_link.h"
#include "world/npc_actions.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <filesystem>
#include <string>

#include <unistd.h>
#include <memory>

namespace bf::test {
namespace {

// The game's assets seen through a folder where "characters/Hero" names the character templates
// whichever folder the engine looks in for a name with a path.
std::string AssetRoot() {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run side by side out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("bf_player_templates_" + std::to_string(::getpid()));
  const fs::path assets(BF_ASSETS);
  // Links left by an earlier process with the same id must go first: creating a symlink over an
  // existing one throws.
  fs::remove_all(root);
  fs::create_directories(root / "resources");
  for (const char* dir : {"animation", "trees", "templates", "meshes", "textures"})
    if (fs::exists(assets / dir)) fs::create_directory_symlink(assets / dir, root / dir);
  // With this link "characters/Hero" under resources and "characters/Hero" under templates lead to
  // the same file.
  fs::create_directory_symlink(assets / "templates" / "characters", root / "resources" / "characters");
  return root.string();
}

// Runs the character templates in a real world with the game's systems, on flat ground and without
// a window. Components are registered before a template is instantiated, because templates name
// their component types.
class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterGameComponents();
    // Session, level and time state live outside the World, so a new World alone would still carry
    // over what the previous test left there.
    Session::StartFresh();
    game::level::ResetFixture();
    Time::Reset();
    assets = std::make_shared<AssetDatabase>(AssetRoot());
    world = std::make_unique<World>(assets);
    game::InstallGameSystems(*world);
    GameObject& ground = world->CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    // One metre thick and centred at y = -0.5, the slab has its top at y = 0, the height at which
    // the templates spawn and are expected to stand.
    ground.AddComponent<physics::BoxCollider>()->size = {100, 1, 100};
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame(1.f / 60.f);
  }
  // The cast drops a part frame: 6 s gives 360 frames, while anything under 1/60 s gives none.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f)); }
  GameObject* Spawn(const char* name, const glm::vec3& at) {
    return world->Instantiate(TemplateRef{name}, at, glm::quat(1, 0, 0, 0));
  }
  std::shared_ptr<AssetDatabase> assets;
  std::unique_ptr<World> world;

  // The world goes before the folder its assets come from. Removing the folder deletes the
  // symlinks themselves and not the game's assets behind them.
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(std::filesystem::path(assets->root()));
  }
};

class EachTemplate : public TemplatesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachTemplate, SpawnsCleanAndComesAlive) {
  GameObject* o = Spawn(GetParam(), {0, 0, 0});
  ASSERT_NE(o, nullptr);
  Step(3);
  // Read after three frames, the error list also holds what went wrong while the object started
  // up, not just while it was loaded.
  for (const Diagnostic& e : assets->errors()) ADD_FAILURE() << e.ToString();
  auto* animator = o->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_NE(animator->runtime(), nullptr) << "the animator's assets load";
  // A template without a behaviour tree passes here; one that has a tree must bind without errors.
  if (auto* tree = o->GetComponent<BehaviorTree>()) {
    for (const auto& d : tree->BindErrors()) ADD_FAILURE() << d.ToString();
  }
  EXPECT_NEAR(o->transform().position().y, 0.f, 0.05f) << "stands on the ground";
}

// The name generator cuts off the 11 characters of "characters/", giving "Hero" for
// "characters/Hero", since a slash is not allowed in a gtest name. An entry from another folder
// would need another cut.
INSTANTIATE_TEST_SUITE_P(Characters, EachTemplate,
                         ::testing::Values("characters/Hero", "characters/Enemy", "characters/Friend",
                                           "characters/Companion", "characters/Gorilla", "characters/Deer"),
                         [](const auto& info) { return std::string(info.param).substr(11); });

TEST_F(TemplatesTest, AnEnemyChasesAHeroInSightAndLandsBlows) {
  GameObject* hero = Spawn("characters/Hero", {0, 0, 0});
  GameObject* enemy = Spawn("characters/Enemy", {0, 0, 7});
  ASSERT_TRUE(hero && enemy);
  StepSeconds(6.f);
  const glm::vec3 d = enemy->transform().position() - hero->transform().position();
  // Distance is measured over the ground, x and z, so a difference in height does not count. The
  // enemy started 7 m away.
  EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 2.f);
  EXPECT_GE(enemy->GetComponent<game::NpcActions>()->blowsLanded(), 2);
  EXPECT_LE(game::level::HeroHealth(), 80.f);
}

TEST_F(TemplatesTest, AFriendBefriendedFightsWithTheCompanionTree) {
  GameObject* hero = Spawn("characters/Hero", {0, 0, 0});
  GameObject* buddy = Spawn("characters/Friend", {2, 0, 0});
  GameObject* enemy = Spawn("characters/Enemy", {6, 0, 6});
  ASSERT_TRUE(hero && buddy && enemy);
  Step(5);
  buddy->SetTag("Untagged");
  buddy->GetComponent<game::enemyAI>()->BecomeFriendButton();
  // Checked before another frame runs: the tree must be switched by the call itself.
  EXPECT_EQ(buddy->GetComponent<BehaviorTree>()->ExternalBehavior().path, "trees/Companion.yaml");
  StepSeconds(8.f);
  EXPECT_LT(enemy->GetComponent<game::enemyAI>()->EnemyHealth, 100) << "the new companion went for the enemy";
}

}  // namespace
}  // namespace bf::test
