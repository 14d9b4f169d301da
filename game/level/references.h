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
  // The hero's health; 100 at creation. Changed directly by the hero, the NPCs and the HUD drain;
  // deliberately not clamped (fruit can lift it above 100, the bar simply shows full).
  float PlayerHealth = 100.f;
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
  // Level-scaled damage to the hero (×10 on early levels down to ×3 in survival). When health runs
  // out it removes the weapons, marks the hero dead and plays the main camera's movement back; it
  // does not request the outcome.
  void PlayerHealthSystem(float damage);
  // Deactivates every active object tagged "Weapons".
  void DestroyWeaponsIfAny();

  // The delayed second halves of the outcomes, run only as scheduled calls by name.
  void LevelCompleteDelay();
  void LevelFailDelay();

  bool isPlayerDead() const { return isPlayerDead_; }
  bool isLevelComplete() const { return isLevelComplete_; }
  bool isLevelFail() const { return isLevelFail_; }
  // For the hero's own death (its health entry point): marks the hero dead once.
  void SetPlayerDead() { isPlayerDead_ = true; }
  // When the outcome was decided (game seconds, negative before) and the hero's health then: what
  // the result popup reports, as the health drains on behind it.
  double outcomeTime() const { return outcomeTime_; }
  float outcomeHealth() const { return outcomeHealth_; }

  // Outcome delays in seconds.
  static constexpr int kQuestCompleteDelay = 4;
  static constexpr int kRaceFinishDelay = 2;
  static constexpr float kFailDelay = 2.f;

 private:
  bool isPlayerDead_ = false;
  bool isLevelComplete_ = false;
  bool isLevelFail_ = false;
  double outcomeTime_ = -1.0;
  float outcomeHealth_ = 0.f;
  void NoteOutcome();
};

}  // namespace bf::game
