// Every level of the campaign and survival, in both gameplay scenes: its content loads and is its
// own, its quest can be completed with what the content holds, and the hero starts inside its
// closed world.
#include "level_fixture.h"

#include "level/level_rules.h"
#include "world/binnacle_script.h"
#include "world/wave_spawner.h"
#include "world/world_bounds.h"

#include <set>
#include <string>

namespace bf::game::testing {
namespace {

class LevelTable : public LevelWorld, public ::testing::WithParamInterface<int> {};

TEST_P(LevelTable, EveryLevelIsCompleteAndWinnable) {
  const int scene = GetParam();
  std::set<std::string> contents;  // every level has a layout of its own
  for (int level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 24}) {
    SCOPED_TRACE("level index " + std::to_string(level) + " in scene " + std::to_string(scene));
    log::Capture lines;
    Load(level, BF_ASSETS, scene);
    const LevelsManager& entry = manager().levelManager[static_cast<size_t>(level)];
    EXPECT_FALSE(entry.levelDescription.empty());
    EXPECT_GT(entry.questCount, 0);
    EXPECT_GT(entry.intendedLength, 0.f);
    EXPECT_TRUE(contents.insert(entry.levelData.name).second)
        << entry.levelData.name << " is already another level's content";
    EXPECT_FALSE(lines.Contains(LogLevel::Error, "")) << "the set-up reports no error";
    GameObject* content = manager().levelDataReference();
    ASSERT_NE(content, nullptr);
    auto bounds = world->FindObjectsOfType<WorldBounds>();
    ASSERT_EQ(bounds.size(), 1u) << "one closed world";
    const glm::vec3 start = Obj("Hero").transform().position();
    EXPECT_EQ(bounds.front()->Confine(start, bounds.front()->transform().position()), start)
        << "the hero starts inside it";
    EXPECT_EQ(Count("Fence"), 1u) << "one object for the arrow to fall back on";
    const auto radars = world->FindObjectsOfType<BinnacleScript>(/*includeInactive=*/true);
    ASSERT_EQ(radars.size(), 1u) << "a radar on the HUD (hidden during the preview)";
    EXPECT_GT(Campaign::Current().Level(level)->radarRadius, 0.f) << "its radar shows some ground";
    if (LevelRules::IsRaceLevel(level)) continue;  // the finish line ends it
    if (LevelRules::IsSurvivalLevel(level)) {
      EXPECT_EQ(world->FindObjectsOfType<WaveSpawner>().size(), 1u) << "enemies keep coming";
      continue;
    }
    // The quest steps the content offers (companions are not befriended).
    size_t steps = Count("Friend");
    if (LevelRules::KillIsQuestStep(level)) steps += Count("Enemy");
    if (LevelRules::FruitIsQuestStep(level)) steps += Count("Fruits");
    EXPECT_GE(steps, static_cast<size_t>(entry.questCount));
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelTable, ::testing::Values(Constants::GamePlay, Constants::GamePlay2),
                         [](const auto& info) {
                           return info.param == Constants::GamePlay ? "day" : "night";
                         });

}  // namespace
}  // namespace bf::game::testing
