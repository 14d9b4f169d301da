// The level's one outcome: which request wins, when its popup opens, which event it sends, and the
// level-scaled damage of PlayerHealthSystem.
#include "level/level_state.h"
#include "level_fixture.h"
#include "menus/pop_up.h"
#include "menus/result_summary.h"

#include <nlohmann/json.hpp>

namespace bf::game::testing {
namespace {

// Plays timed requests against the level hub and checks which result popup and event come out. The
// world is stepped frame by frame: the first request fixes the outcome, later ones change nothing,
// and popup and event follow after a delay in game time. Other tests cover the damage scale,
// death, the saved state and the result texts. Load has to come before refs(), manager() or hud()
// is used.
enum class Request { Complete4, Complete2, Fail };

// One scenario for the hub. The requests must be listed in rising time, because the test walks
// them with a single index and an early one placed after a late one would be held back.
struct OutcomeCase {
  const char* name;
  int level;
  GameMode mode;
  std::vector<std::pair<double, Request>> requests;  // seconds after the first, and the request
  const char* popup;                                 // the tag of the popup that must open
  double opensAt;                                    // seconds after the first request
  std::vector<std::string> events;
};

class Outcome : public LevelWorld, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, FirstRequestDecidesAfterItsDelay) {
  const OutcomeCase& c = GetParam();
  Load(c.level);
  world->FindObjectOfType<GameManager>(true)->currentGameMode = c.mode;
  const char* other = std::string_view(c.popup) == "LevelComplete" ? "LevelFail" : "LevelComplete";
  size_t next = 0;
  // Runs three seconds past the expected opening, so a second popup or event that came late would
  // still be seen: an opening at 2 s is watched for 5 s.
  const int frames = static_cast<int>((c.opensAt + 3.0) / kStep);
  int openedFrame = -1;
  for (int f = 0; f < frames; ++f) {
    const double t = f * static_cast<double>(kStep);
    // The slack lets a request due at 0.5 s go out in the frame whose computed time falls a hair
    // short of it. A loop, not an if, so several requests due in one frame all go out.
    while (next < c.requests.size() && c.requests[next].first <= t + 1e-6) {
      switch (c.requests[next].second) {
        case Request::Complete4:
          refs().LevelComplete(4);
          break;
        case Request::Complete2:
          refs().LevelComplete(2);
          break;
        case Request::Fail:
          refs().LevelFail();
          break;
      }
      ++next;
    }
    Frames(1);
    // Frame f has just been run, so f + 1 steps have passed since the first request. The test on
    // openedFrame keeps the first sighting.
    if (openedFrame < 0 && Shown(c.popup)) openedFrame = f + 1;
    ASSERT_FALSE(Shown(other)) << "at " << t << " s";
  }
  ASSERT_GE(openedFrame, 0) << "no " << c.popup << " popup";
  EXPECT_NEAR(openedFrame * kStep, c.opensAt, 1.5 * kStep);
  EXPECT_EQ(Count(c.popup), 1u);
  EXPECT_EQ(GameplayEvents(), c.events);
}

// The events carry the level index plus one, so index 8 sends LevelFail:9; a completed survival
// run carries no number, a failed one still does. With two requests the delay runs from the first:
// a fail at 0 s and a completion at 1 s still open LevelFail at 2 s.
const OutcomeCase kOutcomes[] = {
    {"QuestDone",
     0,
     GameMode::CareerMode,
     {{0, Request::Complete4}},
     "LevelComplete",
     4,
     {"GamePlay:LevelComplete:1"}},
    {"HeroFalls", 0, GameMode::CareerMode, {{0, Request::Fail}}, "LevelFail", 2, {"GamePlay:LevelFail:1"}},
    {"DiesASecondAfterTheLastStep",
     0,
     GameMode::CareerMode,
     {{0, Request::Complete4}, {1, Request::Fail}},
     "LevelComplete",
     4,
     {"GamePlay:LevelComplete:1"}},
    {"BlowAndDrainBothFail",
     8,
     GameMode::CareerMode,
     {{0, Request::Fail}, {0.5, Request::Fail}},
     "LevelFail",
     2,
     {"GamePlay:LevelFail:9"}},
    {"QuestDoneAfterFalling",
     0,
     GameMode::CareerMode,
     {{0, Request::Fail}, {1, Request::Complete4}},
     "LevelFail",
     2,
     {"GamePlay:LevelFail:1"}},
    {"HeroFinishesTheRace",
     6,
     GameMode::CareerMode,
     {{0, Request::Complete2}},
     "LevelComplete",
     2,
     {"GamePlay:LevelComplete:7"}},
    {"RacerFinishesFirst",
     6,
     GameMode::CareerMode,
     {{0, Request::Fail}, {0.5, Request::Complete2}},
     "LevelFail",
     2,
     {"GamePlay:LevelFail:7"}},
    {"SurvivalCompleted",
     24,
     GameMode::SurvivalMode,
     {{0, Request::Complete4}},
     "LevelComplete",
     4,
     {"GamePlay:SurvivalModeCompleted"}},
    {"SurvivalFailed",
     24,
     GameMode::SurvivalMode,
     {{0, Request::Fail}},
     "LevelFail",
     2,
     {"GamePlay:LevelFail:25"}},
};
INSTANTIATE_TEST_SUITE_P(Requests, Outcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelWorld, PendingOutcomeWaitsWhilePaused) {
  Load(0);
  refs().LevelFail();
  Run(1.0);
  Time::SetTimeScale(0.f);
  Run(5.0);
  EXPECT_FALSE(Shown("LevelFail"));
  EXPECT_TRUE(GameplayEvents().empty());
  Time::SetTimeScale(1.f);
  // Only unpaused time counts: 1.0 + 0.9 = 1.9 s is short of the 2 s delay, and the next 0.2 s
  // brings it to 2.1 s.
  Run(0.9);
  EXPECT_FALSE(Shown("LevelFail"));
  Run(0.2);
  EXPECT_TRUE(Shown("LevelFail"));
}

TEST_F(LevelWorld, PopupAlreadyOpenGetsTheEventButNoSecondCopy) {
  Load(0);
  world->Instantiate(TemplateRef{"LevelFail"});
  refs().LevelFail();
  Run(2.5);
  EXPECT_EQ(Count("LevelFail"), 1u);
  EXPECT_EQ(GameplayEvents(), std::vector<std::string>{"GamePlay:LevelFail:1"});
}

TEST_F(LevelWorld, HubFindsItsCollaboratorsAtCreation) {
  Load(0);
  EXPECT_EQ(refs().Player.Get(), world->FindWithTag("Player"));
  EXPECT_NE(dynamic_cast<UIController*>(refs().Hud()), nullptr);
  EXPECT_NE(refs()._GameplayManager.Get(), nullptr);
  EXPECT_NE(refs()._levelPreviewSystem.Get(), nullptr);
  EXPECT_FLOAT_EQ(refs().PlayerHealth, 100.f);
  EXPECT_FALSE(refs().isLevelComplete() || refs().isLevelFail() || refs().isPlayerDead());
}

TEST_F(LevelWorld, StateFileCarriesHealthQuestAndOutcomeAndWhatOthersAdd) {
  nlohmann::json outside;
  WriteLevelState(outside);  // no world yet: nothing to say
  EXPECT_TRUE(outside.empty());
  AddLevelStateWriter("test.hero", [](nlohmann::json& s) { s["heroSeen"] = true; });
  Load(0);
  // 42.5 is exact in binary, so the equality with the value in the JSON holds.
  refs().PlayerHealth = 42.5f;
  manager().QuestCheckup();
  // No frame runs before the state is written: the failure flag is set by the request itself, not
  // by the popup two seconds later.
  refs().LevelFail();
  nlohmann::json s;
  WriteLevelState(s);
  EXPECT_EQ(s["playerHealth"], 42.5);
  EXPECT_EQ(s["questCount"], 2);
  EXPECT_EQ(s["levelFail"], true);
  EXPECT_EQ(s["levelComplete"], false);
  EXPECT_EQ(s["heroSeen"], true);
  AddLevelStateWriter("test.hero", [](nlohmann::json&) {});  // a key registered again replaces
  nlohmann::json again;
  WriteLevelState(again);
  EXPECT_FALSE(again.contains("heroSeen"));
}

struct DamageCase {
  int level;
  float lossPerUnit;
};
class LevelScaledDamage : public LevelWorld, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LevelScaledDamage, ScalesByLevelIndex) {
  log::Capture quiet;  // most of these indices have no table entry in the fixture
  Load(GetParam().level);
  // One unit of damage makes the loss equal the level's scale: at index 4 health falls from 100 to
  // 93 and the bar to 0.93.
  refs().PlayerHealthSystem(1.f);
  EXPECT_FLOAT_EQ(refs().PlayerHealth, 100.f - GetParam().lossPerUnit);
  EXPECT_NEAR(hud()._playerHealthBar->fillAmount, (100.f - GetParam().lossPerUnit) / 100.f, 1e-5f);
}
// The indices sit on both sides of each change of scale: 3 and 4, 7 and 8, 11 and 12.
INSTANTIATE_TEST_SUITE_P(Levels, LevelScaledDamage,
                         ::testing::Values(DamageCase{0, 10}, DamageCase{2, 10}, DamageCase{3, 10},
                                           DamageCase{4, 7}, DamageCase{7, 7}, DamageCase{8, 5},
                                           DamageCase{11, 5}, DamageCase{12, 3}, DamageCase{24, 3}));

TEST_F(LevelWorld, HealthSystemDeathDropsWeaponsAndRequestsNoOutcome) {
  Load(0);
  // Level 0 takes 10 per unit, so 15 falls to 5, which is alive, and then to -5, which is dead;
  // health is not clamped at zero.
  refs().PlayerHealth = 15.f;
  EXPECT_EQ(Count("Weapons"), 2u);
  refs().PlayerHealthSystem(1.f);
  EXPECT_FALSE(refs().isPlayerDead());
  refs().PlayerHealthSystem(1.f);
  EXPECT_TRUE(refs().isPlayerDead());
  EXPECT_FLOAT_EQ(refs().PlayerHealth, -5.f);
  EXPECT_EQ(Count("Weapons"), 0u);
  refs().PlayerHealthSystem(1.f);  // a dead hero takes no more damage
  EXPECT_FLOAT_EQ(refs().PlayerHealth, -5.f);
  Run(5.0);
  EXPECT_FALSE(Shown("LevelFail"));
  EXPECT_FALSE(refs().isLevelFail());
}

}  // namespace
}  // namespace bf::game::testing

namespace bf::game::testing {
namespace {

// The result popups say why the level ended and what the player did, beside the stars.
TEST(ResultSummary, SaysWhyTheLevelEndedAndWhatThePlayerDid) {
  struct Case {
    const char* what;
    ResultFacts facts;
    const char* reason;
    const char* stats;
  };
  // The facts are positional: completed, race, survival, then seconds, health, bandits beaten and
  // fruit eaten. Seconds are cut, not rounded, so 83.6 reads 1:23, and negative health reads 0.
  // The race leaves out the bandits line. A lost race is blamed on health only when none is left:
  // 70 gives the racers' win, 0 gives out of health.
  const Case cases[] = {
      {"a quest done",
       {true, false, false, 83.6f, 64.4f, 2, 1},
       "The quest is done!",
       "Time 1:23\nHealth left 64\nBandits beaten 2\nFruit eaten 1"},
      {"the race won",
       {true, true, false, 41.f, 90.f, 0, 3},
       "You won the race!",
       "Time 0:41\nHealth left 90\nFruit eaten 3"},
      {"survival won",
       {true, false, true, 600.f, 12.f, 40, 0},
       "You beat every wave!",
       "Time 10:00\nHealth left 12\nBandits beaten 40\nFruit eaten 0"},
      {"beaten down",
       {false, false, false, 30.f, -4.f, 1, 0},
       "Out of health",
       "Time 0:30\nHealth left 0\nBandits beaten 1\nFruit eaten 0"},
      {"the racers first",
       {false, true, false, 50.f, 70.f, 0, 1},
       "The racers won the race",
       "Time 0:50\nHealth left 70\nFruit eaten 1"},
      {"out of health in the race",
       {false, true, false, 50.f, 0.f, 0, 1},
       "Out of health",
       "Time 0:50\nHealth left 0\nFruit eaten 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultReason(c.facts), c.reason) << c.what;
    EXPECT_EQ(ResultStats(c.facts), c.stats) << c.what;
  }
}

TEST_F(LevelWorld, TheFailPopupTellsTheTimeOfPlayAndTheHealthWhenItEnded) {
  Load(0, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  Run(3.0);
  refs().PlayerHealth = 0.01f;  // the drain empties it within the frame
  // About 4 s have been run when the popup is made, yet it must say 0:03: the time is held from
  // the moment the level ended.
  Run(1.0);
  ASSERT_TRUE(refs().isLevelFail());
  // The scene alone has no game manager's menus to open it from: the popup is placed by hand.
  GameObject* popup = world->Instantiate(TemplateRef{"LevelFail"});
  ASSERT_NE(popup, nullptr);
  Frames(1);
  const PopUp& result = *popup->GetComponent<PopUp>();
  EXPECT_EQ(result.reasonText->text, "Out of health");
  EXPECT_EQ(result.statsText->text, "Time 0:03\nHealth left 0\nBandits beaten 0\nFruit eaten 0");
}

}  // namespace
}  // namespace bf::game::testing
