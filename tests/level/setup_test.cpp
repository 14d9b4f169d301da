// The level set-up: the start sequence from the level table, the extra actors of the special
// levels, quest counting and the kill and friendship effects.
#include "ads/ads_manager.h"
#include "bf/behaviour/scene/behavior_tree.h"
#include "bf/graphics/particle_system.h"
#include "level/level_rules.h"
#include "level/levels.h"
#include "level_fixture.h"

#include <algorithm>

namespace bf::game::testing {
namespace {

// Loads levels by index and checks what the start sequence leaves behind: the hero's pose, the
// content, the quest count, the preview and, on some levels, a companion or racers. Later tests go
// on from there into quest steps, enemy controls and effects. The level tests use the fixture's
// own table, while the rules test reads the real level files. Rotations are compared through the
// absolute dot product, because a quaternion and its negative are the same turn.
glm::vec3 Pos(GameObject& o) {
  return o.transform().position();
}

TEST_F(LevelWorld, StartSequencePlacesTheHeroSpawnsContentAndShowsThePreview) {
  Load(0);
  GameObject& hero = Obj("Player");
  EXPECT_NEAR(glm::distance(Pos(hero), glm::vec3(1, 0, 2)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::abs(glm::dot(hero.transform().rotation(), Obj("Starts/A").transform().rotation())), 1.f,
              1e-4f);
  GameObject* content = manager().levelDataReference();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->name(), "Content");
  EXPECT_NEAR(glm::length(Pos(*content)), 0.f, 1e-6f);
  EXPECT_EQ(manager().currentQuestCount, 3);
  EXPECT_TRUE(manager().GetLevelPreview());
  EXPECT_FALSE(Obj("HUD").activeSelf());
  EXPECT_TRUE(Obj("Preview").activeSelf());
  EXPECT_EQ(Obj("Preview/Description").GetComponent<ui::Text>()->text, "Beat three");
}

TEST_F(LevelWorld, StartSequencePreparesOneLevelEndAd) {
  Load(0);
  Frames(5);
  // Level 1 ends with a static interstitial: one load is asked of the bridge, and no other kind.
  const auto events = Events();
  // Counted over all events, so asking twice fails as well as not asking.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Tapdaq:iAd:Request"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Tapdaq:vAd:Request"), 0);
}

struct ActorsCase {
  int level;
  bool companion;
  bool racers;
  int questCount;
};
class SpecialLevels : public LevelWorld, public ::testing::WithParamInterface<ActorsCase> {};

TEST_P(SpecialLevels, SpawnExactlyTheirExtraActors) {
  const ActorsCase& c = GetParam();
  log::Capture lines;
  Load(c.level);
  EXPECT_EQ(manager().currentQuestCount, c.questCount);
  EXPECT_EQ(Count("Comp"), c.companion ? 1u : 0u);
  if (c.companion) {
    GameObject* comp = manager().companion();
    ASSERT_NE(comp, nullptr);
    GameObject& start = Obj("Starts/B");
    // The companion starts near the hero's starting pose, 6 units off along both world x and z,
    // and faces the same way.
    EXPECT_NEAR(glm::distance(Pos(*comp), Pos(start) + glm::vec3(6, 0, 6)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::abs(glm::dot(comp->transform().rotation(), start.transform().rotation())), 1.f, 1e-4f);
    EXPECT_EQ(comp->transform().localScale(), glm::vec3(1.f));
  }
  // An ASSERT, so that the indexing of the two racers below stays in range.
  ASSERT_EQ(manager().racers().size(), c.racers ? 2u : 0u);
  if (c.racers) {
    GameObject* content = manager().levelDataReference();
    ASSERT_NE(content, nullptr);
    for (int i = 0; i < 2; ++i) {
      GameObject& racer = *manager().racers()[static_cast<size_t>(i)];
      // The content's points are numbered from one: racer 0 stands on Point 1 and racer 1 on Point
      // 2.
      Transform* point = content->transform().Find("Point " + std::to_string(i + 1));
      ASSERT_NE(point, nullptr);
      EXPECT_NEAR(glm::distance(Pos(racer), point->position()), 0.f, 1e-4f) << "racer " << i;
      EXPECT_NEAR(glm::abs(glm::dot(racer.transform().rotation(), point->rotation())), 1.f, 1e-4f);
      // Route i of the scene's Levels, as the tree's "Points".
      const bt::Value* points = racer.GetComponent<BehaviorTree>()->GetVariable("Points");
      ASSERT_NE(points, nullptr);
      std::vector<uint64_t> want;
      for (const ObjectRef& p : *world->FindObjectOfType<Levels>(true)->GetPoints(i)) want.push_back(p.id());
      // Object ids are compared in route order, so the right points in the wrong order fail.
      // std::get throws if the variable holds another type.
      EXPECT_EQ(std::get<bt::ObjectList>(*points), want) << "racer " << i;
    }
  }
}
// Indices 5 and 8 bring the companion, 6 brings the two racers, and 0 and 24 expect neither.
INSTANTIATE_TEST_SUITE_P(Levels, SpecialLevels,
                         ::testing::Values(ActorsCase{0, false, false, 3}, ActorsCase{5, true, false, 2},
                                           ActorsCase{6, false, true, 1}, ActorsCase{8, true, false, 2},
                                           ActorsCase{24, false, false, 4}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LevelWorld, LevelOutsideTheTableStopsAtTheHeroStep) {
  log::Capture lines;
  // Index 30 has no table entry, so the sequence logs an error and ends before moving the hero: no
  // content, no preview, and the HUD is still showing.
  Load(30);
  EXPECT_TRUE(lines.Contains(LogLevel::Error, "level table"));
  EXPECT_EQ(manager().levelDataReference(), nullptr);
  EXPECT_FALSE(manager().GetLevelPreview());
  EXPECT_TRUE(Obj("HUD").activeSelf());
  // (50, 0, 50) is where the fixture leaves a hero whom the start sequence does not move.
  EXPECT_NEAR(glm::distance(Pos(Obj("Player")), glm::vec3(50, 0, 50)), 0.f, 1e-4f);
}

TEST_F(LevelWorld, MissingPoseAndContentAreReportedAndTheRestStillRuns) {
  log::Capture lines;
  // Unlike an index outside the table, this entry exists but lacks its pose and content. Each gap
  // is logged and passed over, and the quest count and preview are still set.
  Load(1);
  EXPECT_TRUE(lines.Contains(LogLevel::Error, "Player Transform for this Level is not assigned"));
  EXPECT_TRUE(lines.Contains(LogLevel::Error, "Level Data for this Level is not assigned"));
  EXPECT_NEAR(glm::distance(Pos(Obj("Player")), glm::vec3(50, 0, 50)), 0.f, 1e-4f);
  EXPECT_EQ(manager().currentQuestCount, 2);
  EXPECT_TRUE(manager().GetLevelPreview());
  EXPECT_EQ(Obj("Preview/Description").GetComponent<ui::Text>()->text, "No pose");
}

TEST_F(LevelWorld, ThirdStepCompletesFourSecondsLaterAndAFourthOnlyCountsOn) {
  Load(0);
  Press("Play");
  manager().QuestCheckup();
  manager().QuestCheckup();
  Run(1.0);
  EXPECT_FALSE(refs().isLevelComplete());
  // The third step takes the count from 1 to 0 and sets the completion at once; only the popup
  // waits.
  manager().QuestCheckup();
  EXPECT_TRUE(refs().isLevelComplete());
  EXPECT_EQ(hud().questCount->text, "0");
  Run(1.0);
  // A step after completion lowers the count to -1 but must not restart the delay: 1.0 + 2.9 = 3.9
  // s after the third step nothing shows, and at 4.1 s the popup is there.
  manager().QuestCheckup();
  EXPECT_EQ(manager().currentQuestCount, -1);
  EXPECT_EQ(hud().questCount->text, "-1");
  Run(2.9);
  EXPECT_FALSE(Shown("LevelComplete"));
  Run(0.2);
  EXPECT_EQ(Count("LevelComplete"), 1u);
  EXPECT_EQ(GameplayEvents(), std::vector<std::string>{"GamePlay:LevelComplete:1"});
}

// "Play" switches the racers' trees on in the race only; elsewhere enemies keep their own state.
TEST_F(LevelWorld, EnemyControlsSwitchOnOnlyInTheRace) {
  for (int level : {6, 0}) {
    SCOPED_TRACE(level);
    Load(level);
    // An extra racer is added by hand so that level 0 has an enemy tree to check too: one there,
    // and three in the race with its own two.
    GameObject& extra = *world->Instantiate(TemplateRef{"Racer"}, glm::vec3(9, 0, 9), glm::quat(1, 0, 0, 0));
    Frames(1);
    std::vector<BehaviorTree*> trees;
    for (GameObject* enemy : world->FindAllWithTag("Enemy"))
      trees.push_back(enemy->GetComponent<BehaviorTree>());
    ASSERT_EQ(trees.size(), level == 6 ? 3u : 1u);
    // Off on both levels before Play, so the change seen afterwards comes from the button.
    for (BehaviorTree* t : trees) EXPECT_FALSE(t->enabled());
    Press("Play");
    for (BehaviorTree* t : trees) EXPECT_EQ(t->enabled() && t->IsRunning(), level == 6);
    world->Remove(extra);
    Frames(1);
  }
}

// Which events are quest steps on which level, and the other rules each level's file gives: the
// callers (the hero's eating, the enemies' death and friendship, the hub's damage, the popups, the
// ads, the scene choice) ask these.
TEST(LevelRulesTable, TheLevelFilesGiveEachLevelItsRules) {
  // No scene is loaded here. The world is made over the real assets, and it comes first because
  // the static rule calls below are given no assets of their own.
  World files(std::make_shared<AssetDatabase>(BF_ASSETS));
  struct Row {
    int level;
    bool fruit, kill, friendStep, companion, race, stopsToEat, last;
    float damage;
    LevelEndAd ad;
    EnvironmentType scene;
  };
  using enum LevelEndAd;
  using enum EnvironmentType;
  // Index 0 counts fruit as well as kills; index 8 counts fruit but not kills. On 6, the race, and
  // on 8 the hero does not stop to eat. Videos fall on 3, 7 and 24, and the damage scale drops
  // from 10 to 3 as the index grows.
  for (const Row& r : {Row{0, true, true, true, false, false, true, false, 10, Interstitial, Day},
                       Row{1, false, true, true, false, false, true, false, 10, Interstitial, Day},
                       Row{2, false, true, true, false, false, true, false, 10, Interstitial, Night},
                       Row{3, false, true, true, false, false, true, false, 10, Video, Day},
                       Row{4, false, true, true, false, false, true, false, 7, Interstitial, Night},
                       Row{5, false, true, true, true, false, true, false, 7, Interstitial, Day},
                       Row{6, false, true, true, false, true, false, false, 7, Interstitial, Day},
                       Row{7, false, true, true, false, false, true, false, 7, Video, Night},
                       Row{8, true, false, true, true, false, false, false, 5, Interstitial, Day},
                       Row{9, false, true, true, false, false, true, true, 5, Interstitial, Night},
                       Row{24, false, true, true, false, false, true, false, 3, Video, Day}}) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(LevelRules::FruitIsQuestStep(r.level), r.fruit);
    EXPECT_EQ(LevelRules::KillIsQuestStep(r.level), r.kill);
    EXPECT_EQ(LevelRules::FriendIsQuestStep(r.level), r.friendStep);
    EXPECT_EQ(LevelRules::HasCompanion(r.level), r.companion);
    EXPECT_EQ(LevelRules::IsRaceLevel(r.level), r.race);
    EXPECT_EQ(LevelRules::HeroStopsToEat(r.level), r.stopsToEat);
    EXPECT_EQ(LevelRules::IsLastCampaignLevel(r.level), r.last);
    EXPECT_EQ(LevelRules::DamageScale(r.level), r.damage);
    EXPECT_EQ(LevelRules::EnemiesComeOneAtATime(r.level), r.level == 0) << "the first level is to learn on";
    const LevelDefinition* level = Campaign::Current().Level(r.level);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelEndAd, r.ad);
    EXPECT_EQ(level->environment, r.scene);
  }
  EXPECT_EQ(Campaign::Current().campaignLength(), Constants::levelsPerEpisode);
  EXPECT_TRUE(LevelRules::IsSurvivalLevel(24));
  EXPECT_EQ(Campaign::Current().Level(10), nullptr) << "the next episode's door has no level";
  // Index 24 has an entry but lies outside the campaign, so having a level and being a campaign
  // level are separate questions.
  EXPECT_FALSE(LevelRules::IsCampaignLevel(24));
}

TEST_F(LevelWorld, KillEffectMovesRestartsAndShowsTheMessage) {
  Load(0);
  Press("Play");
  manager().EnemyDeathEffect(glm::vec3(3, 0, 4));
  GameObject& effect = Obj("Effects/Death");
  EXPECT_TRUE(effect.activeSelf());
  EXPECT_NEAR(glm::distance(Pos(effect), glm::vec3(3, 0, 4)), 0.f, 1e-5f);
  EXPECT_TRUE(Obj("HUD/Message").activeSelf());
  EXPECT_EQ(Obj("HUD/Message/Box").GetComponent<ui::Text>()->text, "Congrats You Just Killed a Enemy");
  // Its burst plays, and plays again from the start for the next kill.
  auto& particles = *effect.GetComponent<ParticleSystem>();
  Frames(2);
  EXPECT_EQ(particles.particleCount(), 20u);
  Run(1.0);
  EXPECT_FALSE(particles.isPlaying());
  manager().EnemyDeathEffect(glm::vec3(-3, 0, 4));
  Frames(2);
  // Still 20 and not 40: the burst starts over instead of adding to the first, which ended during
  // the second just run.
  EXPECT_EQ(particles.particleCount(), 20u);
  EXPECT_NEAR(glm::distance(Pos(effect), glm::vec3(-3, 0, 4)), 0.f, 1e-5f);
}

TEST_F(LevelWorld, FriendEffectTurnsToTheNpcAndRestartsTheHudEffect) {
  Load(0);
  // A quarter turn about the vertical, so an effect left with no rotation would give a dot product
  // near 0.71 and fail.
  const glm::quat turn = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  manager().FriendEffect(glm::vec3(-2, 0, 7), turn);
  GameObject& effect = Obj("Effects/Friend");
  EXPECT_TRUE(effect.activeSelf());
  EXPECT_NEAR(glm::distance(Pos(effect), glm::vec3(-2, 0, 7)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::abs(glm::dot(effect.transform().rotation(), turn)), 1.f, 1e-4f);
  EXPECT_TRUE(Obj("HUD/Activity").activeSelf());
}

}  // namespace
}  // namespace bf::game::testing
