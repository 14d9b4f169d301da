// The HUD: the preview's "Play", the health drain and its failure, pause, messages, the refill bar,
// the hit flash, the bars over hurt bandits, befriending (by pointer and by key) and the store button.
#include "level_fixture.h"

#include "bf/graphics/camera.h"
#include "bf/physics/scene/sphere_collider.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "hud/enemy_health_bars.h"
#include "level/level_rules.h"
#include "player/player_controller.h"
#include "player/swipe_controller.h"
#include "world/enemy_ai.h"
#include "world/scene_bridge.h"

#include <algorithm>
#include <regex>

namespace bf::game::testing {
namespace {

// An NPC with a 0.5 m sphere collider standing at `at`.
GameObject& AddNpc(World& w, const char* name, glm::vec3 at, int layer, const char* tag = "Friend") {
  GameObject& o = w.CreateObject(name);
  o.SetTag(tag);
  o.SetLayer(layer);
  o.transform().SetPosition(at);
  o.AddComponent<physics::SphereCollider>()->radius = 0.5f;
  return o;
}

TEST_F(LevelWorld, PlayEndsThePreviewShowsTheHudAndStartsTheDrain) {
  Load(0);
  ASSERT_TRUE(manager().GetLevelPreview());
  Run(3.0);
  EXPECT_FLOAT_EQ(refs().PlayerHealth, 100.f);  // no drain during the preview
  Press("Play");
  EXPECT_FALSE(manager().GetLevelPreview());
  EXPECT_TRUE(Obj("HUD").activeSelf());
  EXPECT_FALSE(Obj("Preview").activeSelf());
  EXPECT_TRUE(hud().isLevelStart());
  EXPECT_EQ(hud().questCount->text, "3");
  Run(10.0);
  EXPECT_NEAR(refs().PlayerHealth, 98.f, 0.02f);
  EXPECT_NEAR(hud()._playerHealthBar->fillAmount, 0.98f, 0.001f);
}

TEST_F(LevelWorld, PlayOnTheRealGameplaySceneEndsItsPreview) {
  log::Capture lines;
  Load(0, BF_ASSETS, Constants::GamePlay);
  ASSERT_NE(References::Find(), nullptr);
  EXPECT_TRUE(manager().GetLevelPreview());
  EXPECT_FALSE(Obj("HUD").activeSelf());
  EXPECT_FALSE(manager().levelDescriptionText->text.empty());
  Press("Play");
  EXPECT_FALSE(manager().GetLevelPreview());
  EXPECT_TRUE(Obj("HUD").activeSelf());
  EXPECT_FALSE(Obj("LevelPreview").activeSelf());
  EXPECT_TRUE(hud().isLevelStart());
  EXPECT_EQ(hud().questCount->text, std::to_string(manager().levelManager[0].questCount));
  EXPECT_FALSE(lines.Contains(LogLevel::Error, "Button"));  // every bound call of the scene resolves
}

// The special attack waits for its bar: a press (finger or key) while the bar drains lands on the
// bar, not the button, and the bar is not restarted; once it is empty the button answers again.
TEST_F(LevelWorld, TheSpecialAttackWaitsForItsRefillBar) {
  auto TapKey = [&](const char* key) {
    Input::Tap(key);
    Frames(3);
  };
  Load(0, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  Run(1.0);
  auto& hero = *Obj("Hero").GetComponent<PlayerController>();
  ui::Image& bar = *hud().specialAttackFillBar;
  EXPECT_FALSE(bar.enabled());
  Press("SpecialAttack");
  Frames(2);
  EXPECT_TRUE(hero.isSpecialAttack);
  EXPECT_TRUE(bar.enabled());
  Run(3.0);  // the swing is over, the bar still drains
  ASSERT_FALSE(hero.isAttacking);
  const float before = bar.fillAmount;
  ASSERT_GT(before, 0.f);
  ASSERT_LT(before, 0.8f);
  Press("SpecialAttack");
  Frames(2);
  TapKey("K");
  EXPECT_FALSE(hero.isAttacking) << "a press through the draining bar";
  EXPECT_LT(bar.fillAmount, before) << "the bar was not refilled";
  Run(8.0);
  EXPECT_FALSE(bar.enabled());
  TapKey("K");
  EXPECT_TRUE(hero.isSpecialAttack) << "the key works again once the bar is empty";
  EXPECT_TRUE(bar.enabled());
}

TEST_F(LevelWorld, TouchingTheJumpButtonMakesTheHeroJump) {
  Load(0, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  Run(1.0);  // the hero stands on the ground
  GameObject& hero = Obj("Hero");
  const float ground = hero.transform().position().y;
  ui::UiSystem& uiSystem = *ui::UiSystem::Find(*world);
  const auto rect = uiSystem.ScreenRectOf(Obj("HUD/Jump"));
  ASSERT_TRUE(rect.has_value());
  uiSystem.events().PointerDown(0, rect->center());
  Run(0.3);
  uiSystem.events().PointerUp(0, rect->center());
  EXPECT_GT(hero.transform().position().y, ground + 0.3f) << "in the air a third of a second later";
  Run(2.0);
  EXPECT_NEAR(hero.transform().position().y, ground, 0.05f) << "and back down";
}

// The drain at its default 0.2 per second; the full 500 seconds from 100 run end to end
// (level_e2e.py), here the last point of health.
TEST_F(LevelWorld, DrainEmptiesTheLastHealthAndFailsOnce) {
  Load(0);
  Press("Play");
  refs().PlayerHealth = 1.f;
  Run(4.9);
  EXPECT_GT(refs().PlayerHealth, 0.f);
  EXPECT_FALSE(refs().isLevelFail());
  refs().LevelFail();  // a blow in the same level: the drain's own request must not add a second
  Run(0.2);
  EXPECT_TRUE(refs().isLevelFail());
  EXPECT_FALSE(hud().isLevelStart());
  const float stopped = refs().PlayerHealth;
  EXPECT_LE(stopped, 0.f);
  EXPECT_GT(stopped, -0.01f);  // the drain stops at the frame that empties it
  Run(3.0);
  EXPECT_FLOAT_EQ(refs().PlayerHealth, stopped);
  EXPECT_EQ(Count("LevelFail"), 1u);
  EXPECT_EQ(GameplayEvents(), std::vector<std::string>{"GamePlay:LevelFail:1"});
}

TEST_F(LevelWorld, PauseStopsTheDrainHidesTheHudAndOpensThePausePopup) {
  Load(0);
  Press("Play");
  Run(1.0);
  Press("Pause");
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_FALSE(Obj("HUD").activeSelf());
  EXPECT_TRUE(Shown("PauseMenu"));
  const float health = refs().PlayerHealth;
  Run(20.0);
  EXPECT_FLOAT_EQ(refs().PlayerHealth, health);
}

TEST_F(LevelWorld, HealthAboveAHundredShowsAFullBarUntilTheDrainBringsItBelow) {
  Load(0);
  Press("Play");
  refs().PlayerHealth = 101.f;
  Run(4.0);
  EXPECT_GT(refs().PlayerHealth, 100.f);
  EXPECT_FLOAT_EQ(hud()._playerHealthBar->fillAmount, 1.f);
  Run(2.0);
  EXPECT_LT(refs().PlayerHealth, 100.f);
  EXPECT_LT(hud()._playerHealthBar->fillAmount, 1.f);
}

struct HintCase {
  int level;
  const char* hint;  // empty: no message at start
};
class Hints : public LevelWorld, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hints, ShowTheLevelsHintAndHideTheRaceAttacks) {
  log::Capture quiet;
  Load(GetParam().level);
  Press("Play");
  const bool hinted = *GetParam().hint != '\0';
  EXPECT_EQ(Obj("HUD/Message").activeSelf(), hinted);
  if (hinted) {
    EXPECT_EQ(Obj("HUD/Message/Box").GetComponent<ui::Text>()->text, GetParam().hint);
  }
  const bool race = GetParam().level == 6;
  EXPECT_EQ(Obj("HUD/Attack").activeSelf(), !race);
  EXPECT_EQ(Obj("HUD/Special").activeSelf(), !race);
}
INSTANTIATE_TEST_SUITE_P(Levels, Hints,
                         ::testing::Values(HintCase{0, "Hint of the first level"}, HintCase{1, ""},
                                           HintCase{6, "Race hint"}, HintCase{24, ""}));

TEST_F(LevelWorld, ALaterMessageIsHiddenWhenTheEarlierOnesTimeRunsOut) {
  Load(0);
  Press("Play");
  Run(3.5);  // the level's hint has come and gone
  ASSERT_FALSE(Obj("HUD/Message").activeSelf());
  hud().SetRandomPopup("one");
  Run(1.0);
  hud().SetRandomPopup("two");
  Run(1.9);
  EXPECT_TRUE(Obj("HUD/Message").activeSelf());
  EXPECT_EQ(Obj("HUD/Message/Box").GetComponent<ui::Text>()->text, "two");
  Run(0.2);
  EXPECT_FALSE(Obj("HUD/Message").activeSelf());
}

TEST_F(LevelWorld, RefillBarRestartsFullAndHidesExactlyWhenEmpty) {
  Load(0);
  Press("Play");
  ui::Image& bar = *hud().specialAttackFillBar;
  hud().SpecialAttackTimer();
  EXPECT_FLOAT_EQ(bar.fillAmount, 1.f);
  EXPECT_TRUE(bar.enabled());
  Run(6.0);
  EXPECT_NEAR(bar.fillAmount, 0.4f, 0.01f);
  hud().SpecialAttackTimer();
  EXPECT_FLOAT_EQ(bar.fillAmount, 1.f);
  int frames = 0;
  while (bar.enabled() && frames < 2000) {
    EXPECT_GT(bar.fillAmount, 0.f);
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * kStep, 10.f, 2 * kStep);
  EXPECT_LE(bar.fillAmount, 0.f);
  EXPECT_FALSE(hud().specialAttackDraining());
}

TEST_F(LevelWorld, HitFlashIsNotRestartedByABlowWhileItPlays) {
  Load(0);
  Press("Play");
  ui::Image& flash = *Obj("HUD/Flash").GetComponent<ui::Image>();
  hud().ShowHitEffect();
  ASSERT_TRUE(hud().animation->IsPlaying());
  Run(0.2);
  const float alpha = flash.color.w;
  EXPECT_GT(alpha, 0.f);
  hud().ShowHitEffect();  // a second blow mid-flash
  Frames(1);
  EXPECT_LT(flash.color.w, alpha);
  Run(0.5);
  EXPECT_FALSE(hud().animation->IsPlaying());
  EXPECT_NEAR(flash.color.w, 0.f, 1e-4f);
}

TEST_F(LevelWorld, OnePressBefriendsEveryFriendNearbyInTheMaskedLayers) {
  Load(0);
  Press("Play");
  const glm::vec3 hero = Obj("Player").transform().position();
  GameObject& a = AddNpc(*world, "A", hero + glm::vec3(3, 0, 0), 1);
  GameObject& b = AddNpc(*world, "B", hero + glm::vec3(0, 0, -5.2f), 1);  // its surface is inside
  GameObject& far = AddNpc(*world, "Far", hero + glm::vec3(6, 0, 0), 1);
  GameObject& otherLayer = AddNpc(*world, "OtherLayer", hero + glm::vec3(1, 0, 0), 0);
  GameObject& enemy = AddNpc(*world, "Enemy", hero + glm::vec3(1, 0, 1), 1, "Enemy");
  hud().BecomeFriendToggle(true);
  Frames(1);  // the colliders join the physics
  Press("BecomeFriend");
  EXPECT_EQ(a.tag(), "Untagged");
  EXPECT_EQ(b.tag(), "Untagged");
  EXPECT_EQ(far.tag(), "Friend");
  EXPECT_EQ(otherLayer.tag(), "Friend");
  EXPECT_EQ(enemy.tag(), "Enemy");
  EXPECT_FALSE(Obj("HUD/BecomeFriend").activeSelf());
}

TEST_F(LevelWorld, BefriendActsWhenTheFingerLiftsOutsideTheButton) {
  Load(0);
  Press("Play");
  GameObject& npc = AddNpc(*world, "A", Obj("Player").transform().position() + glm::vec3(1, 0, 0), 1);
  hud().BecomeFriendToggle(true);
  Frames(1);
  ui::UiSystem& uiSystem = *ui::UiSystem::Find(*world);
  const auto rect = uiSystem.ScreenRectOf(Obj("HUD/BecomeFriend"));
  ASSERT_TRUE(rect.has_value());
  uiSystem.events().PointerDown(0, rect->center());
  Frames(1);
  EXPECT_EQ(npc.tag(), "Friend");
  uiSystem.events().PointerUp(0, glm::vec2(5, 5));
  Frames(1);
  EXPECT_EQ(npc.tag(), "Untagged");
}

TEST_F(LevelWorld, BefriendKeyPressesTheButtonOnlyWhileItShows) {
  Load(0);
  Press("Play");
  GameObject& npc = AddNpc(*world, "A", Obj("Player").transform().position() + glm::vec3(1, 0, 0), 1);
  Input::Tap("F");
  Frames(2);
  EXPECT_EQ(npc.tag(), "Friend");  // the button is hidden: no NPC is next to the hero
  hud().BecomeFriendToggle(true);
  Input::Tap("F");
  Frames(2);
  EXPECT_EQ(npc.tag(), "Untagged");
}

TEST_F(LevelWorld, StoreSendsItsEventAndOpensOneStorePopup) {
  Load(0);
  Press("Play");
  Press("Store");
  Press("Store");
  EXPECT_EQ(Count("InApps"), 1u);
  EXPECT_EQ(GameplayEvents(), (std::vector<std::string>{"GamePlay:Store", "GamePlay:Store"}));
  EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace bf::game::testing

namespace bf::game::testing {
namespace {

// A hurt bandit shows a bar over his head, filled to the health he has left; a bandit at full health
// and a beaten one show none.
TEST_F(LevelWorld, AHurtBanditShowsHisHealthOverHisHead) {
  Load(0, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  Frames(2);
  auto& bars = *Obj("HUD/EnemyBars").GetComponent<EnemyHealthBars>();
  EXPECT_TRUE(bars.shownFills().empty());
  std::vector<GameObject*> bandits = world->FindAllWithTag("Enemy");
  ASSERT_GE(bandits.size(), 2u);
  // The one nearest the camera, so that he stands within the bars' distance.
  const glm::vec3 eye = SwipeController::ViewCamera(*world)->transform().position();
  std::sort(bandits.begin(), bandits.end(), [&](GameObject* a, GameObject* b) {
    return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
  });
  enemyAI& hurt = *bandits[0]->GetComponent<enemyAI>();
  hurt.GetHit(40);
  Frames(2);
  ASSERT_EQ(bars.shownFills().size(), 1u);
  EXPECT_FLOAT_EQ(bars.shownFills()[0], 0.6f);
  // On the screen it sits centred over his head, its bottom just above it.
  const Camera& camera = *SwipeController::ViewCamera(*world);
  const Transform* head = scene::HeadBone(hurt.gameObject());
  ASSERT_NE(head, nullptr);
  const glm::vec3 over = camera.WorldToScreenPoint(head->position() + glm::vec3(0.f, bars.overHead, 0.f));
  const glm::vec2 overTopLeft(over.x, static_cast<float>(Application::screenHeight()) - over.y);
  const ui::UiRect bar = Obj("HUD/EnemyBars/EnemyBar").GetComponent<ui::RectTransform>()->screenRect();
  EXPECT_NEAR(bar.x + bar.width / 2.f, overTopLeft.x, 2.f);
  EXPECT_NEAR(bar.y + bar.height, overTopLeft.y, 2.f);
  EXPECT_GT(overTopLeft.y, 0.f) << "in the picture";
  hurt.GetHit(40);
  Frames(1);
  ASSERT_EQ(bars.shownFills().size(), 1u);
  EXPECT_FLOAT_EQ(bars.shownFills()[0], 0.2f);
  hurt.GetHit(40);
  Frames(1);
  EXPECT_TRUE(bars.shownFills().empty()) << "a beaten bandit shows no bar";
}

}  // namespace
}  // namespace bf::game::testing

namespace bf::game::testing {
namespace {

// Beside the quest count, the HUD tells what the quest is made of and how much of each kind is
// done; the race tells the hero's place instead.
TEST_F(LevelWorld, TheQuestsTallyShowsEachKindAndTheRaceThePlace) {
  struct Case {
    int level;
    const char* atStart;
  };
  const Case cases[] = {{0, "Bandits 0 of 2\nFriends 0 of 1\nFruit 0 of 2"},
                        {8, "Friends 0 of 2\nFruit 0 of 6"},  // beating bandits does not count here
                        {24, "Bandits 0 of 40"}};
  for (const Case& c : cases) {
    Load(c.level, BF_ASSETS, Constants::GamePlay);
    Press("Play");
    Frames(1);
    EXPECT_EQ(hud().questKinds->text, c.atStart) << "level " << c.level;
  }
  Load(LevelRules::kRaceLevel, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  Frames(1);
  EXPECT_TRUE(std::regex_match(hud().questKinds->text, std::regex("Place (1st|2nd|3rd) of 3")))
      << hud().questKinds->text;
  Load(0, BF_ASSETS, Constants::GamePlay);
  Press("Play");
  world->FindAllWithTag("Enemy").front()->GetComponent<enemyAI>()->GetHit(1000);
  Frames(1);
  EXPECT_EQ(hud().questKinds->text, "Bandits 1 of 2\nFriends 0 of 1\nFruit 0 of 2");
}

}  // namespace
}  // namespace bf::game::testing
