// The autoplayer's special attack on the real gameplay scene: it saves it for a crowd and waits for
// the refill bar as a player does.
#include "level_fixture.h"
#include "player/bot.h"
#include "player/player_controller.h"

namespace bf::game::testing {
namespace {

// Two enemies at the hero's elbow with the button free: the special attack. One enemy: plain swings.
// Two while the bar still drains from an earlier special: plain swings until it has gone.
TEST_F(LevelWorld, TheAutoplayerSavesTheSpecialAttackForACrowdAndWaitsForItsBar) {
  struct Case {
    const char* name;
    int enemies;
    bool barDraining;
    bool wantSpecial;
  };
  for (const Case c : {Case{"two, bar free", 2, false, true}, Case{"one, bar free", 1, false, false},
                       Case{"two, bar draining", 2, true, false}}) {
    SCOPED_TRACE(c.name);
    Load(0, BF_ASSETS, Constants::GamePlay);
    Press("Play");
    Run(1.0);
    GameObject& heroObject = Obj("Hero");
    auto& hero = *heroObject.GetComponent<PlayerController>();
    if (c.barDraining) {
      Press("SpecialAttack");
      Run(3.0);  // the swing is over; the bar lies over the button for seven seconds more
      ASSERT_FALSE(hero.isSpecialAttack);
      ASSERT_TRUE(hud().specialAttackFillBar->enabled());
    }
    const Transform& t = heroObject.transform();
    for (int i = 0; i < c.enemies; ++i)
      world->Instantiate(TemplateRef{"characters/Enemy"},
                         t.position() + t.forward() * 1.5f + t.right() * (i == 0 ? -0.8f : 0.8f),
                         t.rotation());
    SetBotEnabled(true);
    bool special = false;
    bool swung = false;
    for (int frame = 0; frame < 180; ++frame) {
      Frames(1);
      special = special || hero.isSpecialAttack;
      swung = swung || hero.isAttacking;
    }
    SetBotEnabled(false);
    EXPECT_EQ(special, c.wantSpecial);
    EXPECT_TRUE(swung) << "it fights either way";
  }
}

}  // namespace
}  // namespace bf::game::testing
