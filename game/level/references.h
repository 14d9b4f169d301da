#pragma once
// The per-level hub of a gameplay scene: the hero, the HUD, the level set-up, the main camera, the
// hero's health, and the one outcome of the level (complete or fail, each after its delay, then the
// analytics event and the result popup). Lives and dies with its scene.
#include "bf/core/component.h"
#include "flow/singleton_base.h"
#include "level/gameplay_manager.h"
#include "level/hud_view.h"
#include "level/level_preview_system.h"

#include <vector>

namespace bf::game {

class References : public SingeltonBase<References> {
 public:
  // Scene data.
  std::vector<ObjectRef> weaponSpawnPoints;
  std::vector<ObjectRef> enemySpawnPoints;
  ObjectRef LevelCompleteEffect;  // optional; switched on by the level-complete popup
  ObjectRef gameplayUI;           // the HUD root, carrying the HUD (a HudView)

  // Found at creation.
  ObjectRef Player;  // the object tagged "Player"
  Ref<GameplayManager> _GameplayManager;
  Ref<LevelPreviewSystem> _levelPreviewSystem;
  ObjectRef mainCamera;  // the object tagged "MainCamera"

  // The References of the current world, or nullptr outside a gameplay scene (never creates one,
  // unlike Instance()).
  static References* Find();
  // The HUD on gameplayUI, or nullptr when the scene has none.
  HudView* Hud() const;

  // Replaces the singleton's creation step: finds the collaborators; neither registered nor kept
  // across scene loads.
  void Awake() override;
  void Fields(FieldVisitor& v) override;

  // Accepts the first outcome request of the level; completion follows `delay` seconds of scaled
  // time later. Later requests of either kind are ignored.
  void LevelComplete(int delay);
  // Accepts the first outcome request of the level; failure follows 2 seconds of scaled time later.
  void LevelFail();
  // ---- the hero's health: this hub is its one owner --------------------------------------------
  // 100 at creation; deliberately not clamped (fruit can lift it above 100, the bar simply shows
  // full). Blows, fruit, kills, friendships, the HUD's drain and the level-scaled damage all change
  // it through the calls below, which redraw the bar; the first loss that leaves the hero at 0 or
  // below defeats him, once.
  float PlayerHealth() const { return playerHealth_; }
  // What took the points.
  enum class HealthLoss { Blow, Drain, ScaledDamage };
  // Adds `points` (fruit, a kill, a friendship).
  void HealPlayer(float points);
  // Takes `points` off. The loss that defeats the hero decides what follows: a blow or the drain
  // asks for the level's failure; the level-scaled damage drops the weapons and pulls the main
  // camera back, and asks for no outcome. A defeated hero loses nothing more. True for the call
  // that defeated him.
  bool HurtPlayer(float points, HealthLoss why);
  // Puts the health at `points` and decides nothing (a level's set-up, a test's).
  void SetPlayerHealth(float points);

  // Level-scaled damage to the hero (×10 on early levels down to ×3 in survival): HurtPlayer with
  // the scaled points as ScaledDamage.
  void PlayerHealthSystem(float damage);
  // Deactivates every active object tagged "Weapons".
  void DestroyWeaponsIfAny();

  // The delayed second halves of the outcomes, run only as scheduled calls by name.
  void LevelCompleteDelay();
  void LevelFailDelay();

  // True once the hero has been defeated.
  bool isPlayerDead() const { return isPlayerDead_; }
  bool isLevelComplete() const { return isLevelComplete_; }
  bool isLevelFail() const { return isLevelFail_; }
  // When the outcome was decided (game seconds, negative before) and the hero's health then: what
  // the result popup reports, as the health drains on behind it.
  double outcomeTime() const { return outcomeTime_; }
  float outcomeHealth() const { return outcomeHealth_; }

  // Outcome delays in seconds.
  static constexpr int kQuestCompleteDelay = 4;
  static constexpr int kRaceFinishDelay = 2;
  static constexpr float kFailDelay = 2.f;

 private:
  float playerHealth_ = 100.f;
  bool isPlayerDead_ = false;
  bool isLevelComplete_ = false;
  bool isLevelFail_ = false;
  double outcomeTime_ = -1.0;
  float outcomeHealth_ = 0.f;
  void NoteOutcome();
};

}  // namespace bf::game
