// Survival on the real gameplay scene: waves that grow, each sent once the last one is beaten, and
// the result's score line counting the enemies beaten.
#include "level_fixture.h"

#include "world/enemy_ai.h"
#include "world/wave_spawner.h"

namespace bf::game::testing {
namespace {

TEST_F(LevelWorld, SurvivalSendsGrowingWavesOnceTheLastIsBeaten) {
  Load(24, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  auto found = world->FindObjectsOfType<WaveSpawner>();
  ASSERT_EQ(found.size(), 1u);
  WaveSpawner& waves = *found.front();
  const int goal = manager().levelManager[24].questCount;
  EXPECT_GE(goal, 30) << "a goal that takes minutes";
  int beaten = 0;
  for (int wave = 0; wave < 4; ++wave) {
    Frames(2);
    ASSERT_EQ(waves.wavesSent, wave + 1);
    const auto standing = world->FindAllWithTag("Enemy");
    EXPECT_EQ(static_cast<int>(standing.size()), waves.WaveSize(wave));
    EXPECT_EQ(waves.Standing(), waves.WaveSize(wave));
    // The next wave waits while one enemy of this one stands, even past the breather.
    for (size_t i = 0; i + 1 < standing.size(); ++i) standing[i]->GetComponent<enemyAI>()->GetHit(1000);
    Run(waves.breather + 1.f);
    EXPECT_EQ(waves.wavesSent, wave + 1);
    standing.back()->GetComponent<enemyAI>()->GetHit(1000);
    beaten += static_cast<int>(standing.size());
    Run(waves.breather + 0.1f);
  }
  EXPECT_EQ(waves.WaveSize(0), 2);
  EXPECT_GT(waves.WaveSize(3), waves.WaveSize(0));
  EXPECT_LE(waves.WaveSize(100), waves.maxWave);
  EXPECT_EQ(manager().enemiesBeaten(), beaten);
  EXPECT_EQ(manager().currentQuestCount, goal - beaten);
  EXPECT_FALSE(refs().isLevelComplete());
}

}  // namespace
}  // namespace bf::game::testing
