/*
 * Holds the state of one running level and turns the first outcome request into a delayed popup.
 * Damage lowers the hero's health, redraws the bar and marks death, but the outcome arrives
 * separately through LevelComplete or LevelFail. Either one sets its flag and records time and
 * health at once, then schedules its second half by name.
 */
#include "level/references.h"

#include "analytics/ga_manager.h"
#include "bf/base/log.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/tween/tween_animation.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/tags.h"
#include "level/gameplay_manager.h"
#include "level/level_preview_system.h"
#include "level/level_rules.h"

#include <string>

namespace bf::game {

// Tries the cached handle first and searches the world only when that reads empty, for example
// before Awake has run; a hit is cached for the next call.
References* References::Find() {
  if (References* r = _instance.Get()) return r;
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  if (References* r = world->FindObjectOfType<References>(true)) {
    _instance = Ref<References>(r);
    return r;
  }
  return nullptr;
}

HudView* References::Hud() const {
  GameObject* ui = gameplayUI.Get();
  return ui ? ui->GetComponent<HudView>() : nullptr;
}

void References::Fields(FieldVisitor& v) {
  v("weaponSpawnPoints", weaponSpawnPoints);
  v("enemySpawnPoints", enemySpawnPoints);
  v("LevelCompleteEffect", LevelCompleteEffect);
  v("gameplayUI", gameplayUI);
}

void References::Awake() {
  World& world = gameObject().world();
  // The slot follows the scene's hub; the previous scene's reads empty once its scene is gone.
  _instance = Ref<References>(this);
  mainCamera = ObjectRef(world.FindWithTag(Tags::mainCamera));
  // Both are looked up on the hub's own object, so they must sit beside this component to be
  // found.
  _levelPreviewSystem = Ref<LevelPreviewSystem>(gameObject().GetComponent<LevelPreviewSystem>());
  _GameplayManager = Ref<GameplayManager>(gameObject().GetComponent<GameplayManager>());
  Player = ObjectRef(world.FindWithTag(Tags::player));
}

// The flag is set before the delay, so with a delay of 4 a failure requested 2 seconds later is
// ignored and the level still completes.
void References::LevelComplete(int delay) {
  if (isLevelComplete_ || isLevelFail_) return;
  isLevelComplete_ = true;
  NoteOutcome();
  Invoke("LevelCompleteDelay", static_cast<float>(delay));
}

void References::NoteOutcome() {
  outcomeTime_ = Time::time();
  outcomeHealth_ = PlayerHealth;
}

void References::LevelFail() {
  if (isLevelComplete_ || isLevelFail_) return;
  isLevelFail_ = true;
  NoteOutcome();
  Invoke("LevelFailDelay", kFailDelay);
}

namespace {
MenusDatabase* Menus() {
  GameManager* gm = GameManager::Instance();
  MenusDatabase* menus = gm->menus();
  if (!menus) log::Error("References: the game manager has no menu template database");
  return menus;
}
}  // namespace

void References::LevelCompleteDelay() {
  GameManager* gm = GameManager::Instance();
  // Other modes log nothing here but still go on to the popup. The logged level number is 1-based:
  // index 6 is logged as 7.
  if (gm->currentGameMode == GameMode::CareerMode)
    GAManager::Instance()->LogDesignEvent("GamePlay:LevelComplete:" +
                                          std::to_string(Constants::selectedLevel + 1));
  else if (gm->currentGameMode == GameMode::SurvivalMode)
    GAManager::Instance()->LogDesignEvent("GamePlay:SurvivalModeCompleted");
  if (MenusDatabase* menus = Menus()) menus->InstantiateMenu(menus->LevelComplete);
}

void References::LevelFailDelay() {
  GAManager::Instance()->LogDesignEvent("GamePlay:LevelFail:" + std::to_string(Constants::selectedLevel + 1));
  if (MenusDatabase* menus = Menus()) menus->InstantiateMenu(menus->LevelFail);
}

void References::PlayerHealthSystem(float damage) {
  if (isPlayerDead_) return;
  // A damage of 2 at level index 5 costs 2 * 7 = 14 health, so 100 becomes 86.
  PlayerHealth -= damage * LevelRules::DamageScale(Constants::selectedLevel);
  // Drawn before the death test, so that the last hit shows on the bar too.
  if (HudView* hud = Hud()) hud->SetPlayerHealthBar();
  if (PlayerHealth > 0.f) return;
  DestroyWeaponsIfAny();
  isPlayerDead_ = true;
  // The camera's movement tween, played back: the view pulls away from the fallen hero.
  if (GameObject* cam = mainCamera.Get())
    if (auto* move = cam->GetComponent<tween::TweenAnimation>()) move->PlayBackwards();
}

void References::DestroyWeaponsIfAny() {
  for (GameObject* weapon : gameObject().world().FindAllWithTag(Tags::Weapons)) weapon->SetActive(false);
}

}  // namespace bf::game
