// Survival on the real gameplay scene: waves that grow, each sent once the last one is beaten, and
// the result's score line counting the enemies beaten.
#include "level_fixture.h"

#include "world/enemy_ai.h"
#include "world/npc_actions.h"
#include "world/wave_spawner.h"

#include <glm/glm.hpp>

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

// Flat metres from the hero to `o`.
float FromHero(References& refs, const GameObject& o) {
  const glm::vec3 d = o.transform().position() - refs.Player.Get()->transform().position();
  return glm::length(glm::vec2(d.x, d.z));
}

TEST_F(LevelWorld, SurvivalWavesComeForAHeroWhoStandsStill) {
  Load(24, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  Frames(2);
  const auto wave = world->FindAllWithTag("Enemy");
  ASSERT_FALSE(wave.empty());
  for (GameObject* e : wave) ASSERT_GT(FromHero(refs(), *e), 20.f) << "a wave arrives out of sight";
  // The hero stands where he is: the wave must come to him and fight.
  int blows = 0;
  double firstBlow = -1.0;
  for (double t = 0.0; t < 30.0 && firstBlow < 0.0; t += kStep) {
    Frames(1);
    blows = 0;
    for (const NpcActions* a : world->FindObjectsOfType<NpcActions>()) blows += a->blowsLanded();
    if (blows > 0) firstBlow = t;
  }
  EXPECT_GT(blows, 0) << "no enemy of the wave came for the idle hero in 30 s";
  EXPECT_LT(firstBlow, 22.0);
}

TEST_F(LevelWorld, TheFirstLevelsBanditsComeForTheHeroOneAtATime) {
  Load(0, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  GameObject* hero = refs().Player.Get();
  ASSERT_TRUE(hero);
  const auto bandits = world->FindAllWithTag("Enemy");
  ASSERT_EQ(bandits.size(), 2u);
  // Between the two, in sight of both.
  const glm::vec3 between = (bandits[0]->transform().position() + bandits[1]->transform().position()) * 0.5f;
  hero->transform().SetPosition(between);
  for (GameObject* b : bandits) ASSERT_LT(FromHero(refs(), *b), 8.f);
  // Which bandits are close enough to strike (a swing starts within 1.8 m), frame by frame.
  const auto closeOnes = [&] {
    int n = 0;
    for (GameObject* b : bandits)
      if (b->CompareTag("Enemy") && FromHero(refs(), *b) < 2.5f) ++n;
    return n;
  };
  GameObject* first = nullptr;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    ASSERT_LE(closeOnes(), 1) << "both bandits on the hero at " << i / 60.0 << " s";
    for (GameObject* b : bandits)
      if (!first && FromHero(refs(), *b) < 2.5f) first = b;
  }
  ASSERT_TRUE(first) << "one of them comes for him";
  // Once the first is beaten the other comes.
  first->GetComponent<enemyAI>()->GetHit(1000);
  GameObject* second = bandits[0] == first ? bandits[1] : bandits[0];
  bool came = false;
  for (int i = 0; i < 8 * 60 && !came; ++i) {
    Frames(1);
    came = FromHero(refs(), *second) < 2.5f;
  }
  EXPECT_TRUE(came);
}

}  // namespace
}  // namespace bf::game::testing
