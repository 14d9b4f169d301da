#pragma once
// Lays out a level when a gameplay scene starts (hero pose, level content, preview, companion,
// racers) from the scene's level table, and counts the level's quest down to its completion.
#include "bf/core/component.h"
#include "bf/ui/text.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace bf::game {

// One entry of the level table, at the level's 0-based index.
struct LevelsManager {
  std::string levelNo;               // a label for people reading the scene
  int questCount = 0;                // quest steps needed to complete the level
  std::string levelDescription;      // shown on the preview panel
  ObjectRef playerTransform;         // the hero's start position and rotation
  TemplateRef levelData;             // the level's content, spawned at the origin
  ObjectRef cameraPreviewTransform;  // carries the level's preview camera
  std::string dayType;               // "Day", "Night" or "Rain"; empty: the scene's own atmosphere
  float intendedLength = 0.f;        // seconds of play a careful player is meant to need (balance)

  void VisitField(FieldVisitor& v, std::string_view) {
    v("levelNo", levelNo);
    v("questCount", questCount);
    v("levelDescription", levelDescription);
    v("playerTransform", playerTransform);
    v("levelData", levelData);
    v("cameraPreviewTransform", cameraPreviewTransform);
    v("dayType", dayType);
    v("intendedLength", intendedLength);
  }
};

class GameplayManager : public Component {
 public:
  std::vector<LevelsManager> levelManager;  // indexed by the 0-based level index
  int currentQuestCount = 0;                // quest steps still missing; may go below 0
  ObjectRef levelDescriptionUI;             // the preview panel
  Ref<ui::Text> levelDescriptionText;
  ObjectRef enemyDeathEffect;  // moved and restarted per kill
  ObjectRef friendEffect;      // moved and restarted per new friend
  ObjectRef UIEffectActivity;  // HUD effect restarted with the friendship effect
  TemplateRef companionGamobject;
  TemplateRef racerGorilla;
  // The racers' running pace is drawn from this range per run (m/s; the hero walks 3.5), and their
  // lines wander by up to racerLineSpread metres at each point of their routes.
  float racerSlowest = 3.9f;
  float racerFastest = 4.3f;
  float racerLineSpread = 0.4f;

  void Fields(FieldVisitor& v) override;
  // The level's start sequence (ads, audio, hero pose, content, preview, companion, racers).
  void OnStart() override;

  // One quest step: the HUD count is redrawn; at 0 or below the level completes 4 s later.
  void QuestCheckup();
  // Plays the kill effect at `position` (world) and shows the kill message.
  void EnemyDeathEffect(const glm::vec3& position);
  // Plays the friendship effect at `position` turned to `rotation` (world), then the HUD effect.
  void FriendEffect(const glm::vec3& position, const glm::quat& rotation);
  void ShowActivityEffect();
  // Enables or disables the camera component on the current entry's preview transform.
  void TogglePreviewCamera(bool value);
  // The preview's end starts the level's clock.
  void SetLevelPreview(bool value);
  // Game seconds of play from the preview's end to the outcome (or to now, while the level runs).
  float PlaySeconds() const;
  bool GetLevelPreview() const { return isLevelPreview_; }
  // On the race level, switches on the behaviour tree of every object tagged "Enemy"; elsewhere
  // does nothing.
  void EnableEnemyControls();

  // The current level's table entry, or nullptr when the index lies outside the table.
  const LevelsManager* CurrentEntry() const;
  // The spawned copy of the entry's content (empty before start or when none was spawned).
  GameObject* levelDataReference() const { return levelDataReference_.Get(); }
  // What the start sequence spawned besides the content.
  GameObject* companion() const { return companion_.Get(); }
  const std::vector<ObjectRef>& racers() const { return racers_; }
  // Enemies beaten since the level started (survival's score).
  int enemiesBeaten() const { return enemiesBeaten_; }
  // Friends made and fruit eaten since the level started.
  int friendsMade() const { return friendsMade_; }
  int fruitEaten() const { return fruitEaten_; }
  // The hero ate a fruit (whether or not it is a quest step here).
  void FruitEaten() { ++fruitEaten_; }

  // One kind of quest step ("Bandits", "Friends", "Fruit"): how many are done of how many the
  // quest asks for.
  struct QuestKind {
    std::string name;
    int done = 0;
    int total = 0;
  };
  // The kinds this level's quest is made of, in that order; empty before the level is laid out.
  // The befriendable people and the fruit are counted as the level starts, and the bandits make up
  // the rest of the quest count.
  std::vector<QuestKind> QuestKinds() const;
  // The race: the hero's place among the runners (1 = leading); 0 on other levels.
  int HeroPlace() const;

 private:
  void ChooseAtmosphere(const LevelsManager& entry);
  void PlaceCompanion(const LevelsManager& entry);
  void SpawnRacers();
  void CountQuestKinds(const LevelsManager& entry);
  bool isLevelPreview_ = false;
  ObjectRef levelDataReference_;
  int enemiesBeaten_ = 0;
  int friendsMade_ = 0;
  double playStart_ = -1.0;
  int fruitEaten_ = 0;
  // How many of each kind the quest asks for (counted as the level starts).
  int banditsAsked_ = 0;
  int friendsAsked_ = 0;
  int fruitAsked_ = 0;
  ObjectRef companion_;
  std::vector<ObjectRef> racers_;
};

}  // namespace bf::game
