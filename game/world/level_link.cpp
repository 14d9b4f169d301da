/*
 * Routes the characters' requests to whichever level object can serve them. Outcomes and the
 * hero's health go to References, quest steps and world effects to the GameplayManager, and bars,
 * popups and buttons to the HudView. The receiver is looked up again on each call, so no pointer
 * is kept here that could outlive a level.
 */
#include "world/level_link.h"

#include "bf/core/world.h"
#include "flow/tags.h"
#include "level/gameplay_manager.h"
#include "level/references.h"

// A scene with a level hub gets every call; a character fixture without one gets the stand-in.
namespace bf::game::level {
namespace {
HudView* Hud() {
  References* r = References::Find();
  return r ? r->Hud() : nullptr;
}
GameplayManager* SetUp() {
  References* r = References::Find();
  return r ? r->_GameplayManager.Get() : nullptr;
}
}  // namespace

StandIn& Fixture() {
  // One instance shared by the whole program: counts and messages carry over from one fixture to
  // the next until ResetFixture puts back the defaults, such as health 100.
  static StandIn standIn;
  return standIn;
}
void ResetFixture() {
  Fixture() = StandIn{};
}

GameObject* Hero() {
  if (References* r = References::Find())
    if (GameObject* hero = r->Player.Get()) return hero;
  // Reached when there is no hub or its Player reference is empty; with no current world either,
  // the result is null, which callers must check.
  World* w = World::CurrentOrNull();
  return w ? w->FindWithTag(Tags::player) : nullptr;
}

float HeroHealth() {
  References* r = References::Find();
  // Reads from the same place SetHeroHealth writes to, since both choose by the hub alone.
  return r ? r->PlayerHealth : Fixture().health;
}

void SetHeroHealth(float health) {
  if (References* r = References::Find())
    r->PlayerHealth = health;
  else
    Fixture().health = health;
}

void LevelFail() {
  if (References* r = References::Find())
    r->LevelFail();
  else
    ++Fixture().fails;
}

void LevelComplete(int delaySeconds) {
  if (References* r = References::Find())
    r->LevelComplete(delaySeconds);
  else
    Fixture().completes.push_back(delaySeconds);
}

void QuestCheckup() {
  if (GameplayManager* g = SetUp())
    g->QuestCheckup();
  else
    ++Fixture().questSteps;
}

void FruitEaten() {
  if (GameplayManager* g = SetUp())
    g->FruitEaten();
  else
    ++Fixture().fruitEaten;
}

void EnemyDeathEffect(const glm::vec3& position) {
  if (GameplayManager* g = SetUp())
    g->EnemyDeathEffect(position);
  else
    ++Fixture().deathEffects;
}

void FriendEffect(const glm::vec3& position, const glm::quat& rotation) {
  if (GameplayManager* g = SetUp())
    g->FriendEffect(position, rotation);
  else
    ++Fixture().friendEffects;
}

bool IsLevelPreview() {
  if (GameplayManager* g = SetUp()) return g->GetLevelPreview();
  return Fixture().preview;
}

void RefreshHealthBar() {
  if (HudView* hud = Hud())
    hud->SetPlayerHealthBar();
  else
    ++Fixture().healthRefreshes;
}

void ShowHitEffect() {
  if (HudView* hud = Hud())
    hud->ShowHitEffect();
  else
    ++Fixture().hitEffects;
}

void StartSpecialAttackTimer() {
  if (HudView* hud = Hud())
    hud->SpecialAttackTimer();
  else
    ++Fixture().specialTimers;
}

void ShowMessage(const std::string& text) {
  if (HudView* hud = Hud())
    hud->SetRandomPopup(text);
  else
    Fixture().messages.push_back(text);
}

void ShowBefriendButton(bool shown) {
  if (HudView* hud = Hud())
    hud->BecomeFriendToggle(shown);
  else
    Fixture().befriendShown = shown;
}

}  // namespace bf::game::level
