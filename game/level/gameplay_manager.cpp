/*
 * Sets up the selected level and keeps count of its quest. OnStart takes the level's entry from
 * levelManager and from it chooses the atmosphere, places the hero, creates the content, opens the
 * preview and adds a companion or racers. During play the effect methods count beaten enemies and
 * new friends, while QuestCheckup takes a step off currentQuestCount and asks References to
 * complete the level when none is left. The HUD reads the results back through QuestKinds and
 * HeroPlace.
 */
#include "level/gameplay_manager.h"
#include "level/day_and_night_system.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "bf/base/log.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/graphics/particle_system.h"
#include "flow/constants.h"
#include "level/level_rules.h"
#include "level/levels.h"
#include "level/race_standing.h"
#include "level/racer_route.h"
#include "level/references.h"
#include "progress/user_prefs.h"

#include <algorithm>
#include <string>

namespace bf::game {

namespace {
constexpr std::string_view kKillMessage = "Congrats You Just Killed a Enemy";
// Added along the world's axes, whatever way the start pose faces: a start at (10, 0, 4) puts the
// companion at (16, 0, 10).
constexpr glm::vec3 kCompanionOffset{6.f, 0.f, 6.f};

// Restarts an effect object: deactivated and activated again, its particles start afresh.
void Restart(GameObject& effect) {
  effect.SetActive(false);
  effect.SetActive(true);
  for (ParticleSystem* particles : effect.GetComponentsInChildren<ParticleSystem>()) {
    particles->Clear();
    particles->Play();
  }
}

}  // namespace

void GameplayManager::Fields(FieldVisitor& v) {
  v("levelManager", levelManager);
  v("currentQuestCount", currentQuestCount);
  v("levelDescriptionUI", levelDescriptionUI);
  v("levelDescriptionText", levelDescriptionText);
  v("enemyDeathEffect", enemyDeathEffect);
  v("friendEffect", friendEffect);
  v("UIEffectActivity", UIEffectActivity);
  v("companionGamobject", companionGamobject);
  v("racerGorilla", racerGorilla);
  v("racerSlowest", racerSlowest);
  v("racerFastest", racerFastest);
  v("racerLineSpread", racerLineSpread);
}

// Null when the selected level is negative or past the end of the table. The pointer refers into
// levelManager, so it must not be kept across a change to that vector.
const LevelsManager* GameplayManager::CurrentEntry() const {
  const int level = Constants::selectedLevel;
  if (level < 0 || level >= static_cast<int>(levelManager.size())) return nullptr;
  return &levelManager[static_cast<size_t>(level)];
}

// The level's entry names its weather; without one the scene's own (day or night) holds. Applied
// at once as well as by the system's own scheduled call, whichever of the two comes first.
void GameplayManager::ChooseAtmosphere(const LevelsManager& entry) {
  DayAndNightSystem* system = DayAndNightSystem::Find(gameObject().world());
  if (!system) return;
  std::optional<DayType> type = ParseDayType(entry.dayType);
  if (!type) {
    // An empty name is normal and falls back quietly; only a name that is present but unknown is
    // logged.
    if (!entry.dayType.empty())
      log::Error("Level {}: unknown dayType '{}' (Day, Night or Rain); the scene's own is used",
                 entry.levelNo, entry.dayType);
    type = system->sceneDefault;
  }
  // Being static, _dayType outlives the scene. It is written even when the entry names no weather,
  // or a level could inherit the rain of the one played before it.
  DayAndNightSystem::_dayType = *type;
  system->SetType();
}

void GameplayManager::OnStart() {
  World& world = gameObject().world();
  AdsManager::Instance()->RequestForAd();  // the level-end ad loads while the level runs
  if (UserPrefs::isSound) SoundManager::Instance()->UnMuteSound();
  if (UserPrefs::isMusic) SoundManager::Instance()->UnMuteMusic();

  const LevelsManager* entry = CurrentEntry();
  if (!entry) {
    log::Error("Level {} has no entry in the level table of '{}' ({} entries)", Constants::selectedLevel,
               gameObject().name(), levelManager.size());
    // Without an entry there is nothing to set up from, so the hero, the content and the preview
    // are all left untouched.
    return;
  }
  ChooseAtmosphere(*entry);
  References* refs = References::Find();
  GameObject* hero = refs ? refs->Player.Get() : nullptr;
  if (GameObject* start = entry->playerTransform.Get()) {
    if (hero) {
      hero->transform().SetPosition(start->transform().position());
      hero->transform().SetRotation(start->transform().rotation());
    }
  } else {
    log::Error("Player Transform for this Level is not assigned");
  }

  // Set here from the entry, so the scene's own value for this field does not matter in a level
  // that has an entry.
  currentQuestCount = entry->questCount;
  if (entry->levelData.empty()) {
    log::Error("Level Data for this Level is not assigned");
  } else if (GameObject* content =
                 world.Instantiate(entry->levelData, glm::vec3(0.f), glm::quat(1, 0, 0, 0))) {
    // Kept because SpawnRacers looks for the start points among this object's children, so the
    // content must be created before the racers.
    levelDataReference_ = ObjectRef(content);
  }

  // The level opens in preview, with the HUD hidden, the description panel shown and the preview
  // camera on. Play time does not count until SetLevelPreview(false).
  isLevelPreview_ = true;
  if (refs)
    if (GameObject* hud = refs->gameplayUI.Get()) hud->SetActive(false);
  if (GameObject* panel = levelDescriptionUI.Get()) panel->SetActive(true);
  if (ui::Text* label = levelDescriptionText.Get()) label->SetText(entry->levelDescription);
  TogglePreviewCamera(true);

  if (LevelRules::HasCompanion(Constants::selectedLevel)) PlaceCompanion(*entry);
  if (LevelRules::IsRaceLevel(Constants::selectedLevel)) SpawnRacers();
  // Comes after the content is created, because the friends and fruit are counted by their tags in
  // the world.
  CountQuestKinds(*entry);
}

void GameplayManager::CountQuestKinds(const LevelsManager& entry) {
  const World& world = gameObject().world();
  const int level = Constants::selectedLevel;
  // Reset first, so a race level, which returns next, has no kinds to list.
  banditsAsked_ = friendsAsked_ = fruitAsked_ = 0;
  if (LevelRules::IsRaceLevel(level)) return;  // the race is won at the finish, not by steps
  friendsAsked_ = static_cast<int>(world.FindAllWithTag("Friend").size());
  if (LevelRules::FruitIsQuestStep(level))
    fruitAsked_ = static_cast<int>(world.FindAllWithTag("Fruits").size());
  // Bandits are whatever the quest count leaves over: 5 steps with 2 friends and 1 fruit ask for 2
  // bandits. The max keeps the figure from going negative when the tagged objects outnumber the
  // steps.
  if (LevelRules::KillIsQuestStep(level))
    banditsAsked_ = std::max(0, entry.questCount - friendsAsked_ - fruitAsked_);
}

std::vector<GameplayManager::QuestKind> GameplayManager::QuestKinds() const {
  std::vector<QuestKind> kinds;
  const auto add = [&](const char* name, int done, int asked) {
    // Kinds the level does not ask for are left out, and extra ones do not show: 3 beaten of 2
    // asked reads "2 of 2".
    if (asked > 0) kinds.push_back({name, std::min(done, asked), asked});
  };
  add("Bandits", enemiesBeaten_, banditsAsked_);
  add("Friends", friendsMade_, friendsAsked_);
  add("Fruit", fruitEaten_, fruitAsked_);
  return kinds;
}

void GameplayManager::SetLevelPreview(bool value) {
  isLevelPreview_ = value;
  // A negative playStart_ means that play has not begun. Only the first end of the preview sets
  // it, so going back to the preview later does not restart the clock.
  if (!value && playStart_ < 0.0) playStart_ = Time::time();
}

float GameplayManager::PlaySeconds() const {
  if (playStart_ < 0.0) return 0.f;
  const References* refs = References::Find();
  // The clock stops at the outcome once there is one; a negative outcomeTime means the level is
  // still open. Play begun at 12 with an outcome at 75.5 gives 63.5 seconds, however much later
  // this is asked.
  const double end = refs && refs->outcomeTime() >= 0.0 ? refs->outcomeTime() : Time::time();
  return static_cast<float>(std::max(0.0, end - playStart_));
}

int GameplayManager::HeroPlace() const {
  // Zero stands for "no place", which is also the answer when the hero or the route cannot be
  // found; UIController::QuestKindsText relies on it.
  if (!LevelRules::IsRaceLevel(Constants::selectedLevel)) return 0;
  const References* refs = References::Find();
  const GameObject* hero = refs ? refs->Player.Get() : nullptr;
  const Levels* routes = gameObject().GetComponent<Levels>();
  // Route 0 is the common measure for the hero and all rivals, even though the second racer is
  // given route 1.
  const std::vector<ObjectRef>* points = routes ? routes->GetPoints(0) : nullptr;
  if (!hero || !points) return 0;
  std::vector<glm::vec3> route;
  for (const ObjectRef& p : *points)
    if (const GameObject* o = p.Get()) route.push_back(o->transform().position());
  std::vector<glm::vec3> rivals;
  for (const ObjectRef& r : racers_)
    if (const GameObject* racer = r.Get()) rivals.push_back(racer->transform().position());
  // The namespace is needed: inside this method the plain name would find the member HeroPlace and
  // not the free function that takes positions.
  return game::HeroPlace(route, hero->transform().position(), rivals);
}

void GameplayManager::PlaceCompanion(const LevelsManager& entry) {
  GameObject* start = entry.playerTransform.Get();
  if (!start || companionGamobject.empty()) {
    log::Error("The companion of level {} needs a start pose and a companion template",
               Constants::selectedLevel);
    return;
  }
  const glm::vec3 at = start->transform().position() + kCompanionOffset;
  if (GameObject* c =
          gameObject().world().Instantiate(companionGamobject, at, start->transform().rotation())) {
    // Replaces whatever scale the new object came with, so the companion has a local scale of 1.
    c->transform().SetLocalScale(glm::vec3(1.f));
    companion_ = ObjectRef(c);
  }
}

void GameplayManager::SpawnRacers() {
  GameObject* content = levelDataReference_.Get();
  Levels* routes = gameObject().world().FindObjectOfType<Levels>(true);
  for (int i = 0; i < 2; ++i) {
    // Racer 0 starts at "Point 1" and takes route 0, racer 1 starts at "Point 2" and takes route
    // 1. Only direct children of the content are searched, so the points must not be nested
    // deeper.
    const std::string pointName = "Point " + std::to_string(i + 1);
    Transform* point = nullptr;
    if (content)
      for (Transform* child : content->transform().children())
        if (child->gameObject().name() == pointName) {
          point = child;
          break;
        }
    if (!point) {
      log::Error("The race content has no child named '{}'", pointName);
      // Any failure ends the whole loop: trouble with the second racer leaves a race with just the
      // first.
      return;
    }
    const std::vector<ObjectRef>* route = routes ? routes->GetPoints(i) : nullptr;
    if (!route) {
      log::Error("The race level needs a Levels component with route {}", i);
      return;
    }
    if (racerGorilla.empty()) {
      log::Error("The race level has no racer template (racerGorilla)");
      return;
    }
    GameObject* racer = gameObject().world().Instantiate(racerGorilla, point->position(), point->rotation());
    if (!racer) return;
    // This list also gives HeroPlace its rivals and the HUD its "of 3", so a racer left out of it
    // would not count in the standing.
    racers_.push_back(ObjectRef(racer));
    AssignRacerRoute(*racer, *route);
    VaryRacer(*racer, *route, racerSlowest, racerFastest, racerLineSpread);
  }
}

void GameplayManager::QuestCheckup() {
  // Taken off before the HUD is told, so that the label shows the new number.
  --currentQuestCount;
  // The music makes room for the moment a step was taken (its blow, friend or fruit is heard over it).
  if (SoundManager::HasInstance()) SoundManager::Instance()->DuckMusic(Duck::QuestStep);
  References* refs = References::Find();
  if (refs)
    if (HudView* hud = refs->Hud()) hud->SetQuestCount();
  // The test is <= because a count that starts at 0 goes to -1 on its first step and must still
  // complete the level.
  if (currentQuestCount <= 0 && refs) refs->LevelComplete(References::kQuestCompleteDelay);
}

void GameplayManager::EnemyDeathEffect(const glm::vec3& position) {
  ++enemiesBeaten_;  // every beaten enemy shows its burst, so this is where they are counted
  if (GameObject* effect = enemyDeathEffect.Get()) {
    // Moved before the restart so the burst appears at the new spot. One effect object serves all
    // the deaths, so a second death soon after the first cuts the earlier burst short.
    effect->transform().SetPosition(position);
    Restart(*effect);
  }
  if (References* refs = References::Find())
    if (HudView* hud = refs->Hud()) hud->SetRandomPopup(std::string(kKillMessage));
}

void GameplayManager::FriendEffect(const glm::vec3& position, const glm::quat& rotation) {
  ++friendsMade_;  // every new friend shows this effect, so this is where they are counted
  // The count above goes up even when no effect object is assigned, so the tally does not depend
  // on the visuals.
  if (GameObject* effect = friendEffect.Get()) {
    effect->transform().SetPosition(position);
    effect->transform().SetRotation(rotation);
    Restart(*effect);
  }
  ShowActivityEffect();
}

void GameplayManager::ShowActivityEffect() {
  if (GameObject* effect = UIEffectActivity.Get()) Restart(*effect);
}

void GameplayManager::TogglePreviewCamera(bool value) {
  const LevelsManager* entry = CurrentEntry();
  GameObject* holder = entry ? entry->cameraPreviewTransform.Get() : nullptr;
  // A level without an entry or a preview camera holder is accepted quietly. The Camera must sit
  // on the holder itself, as its children are not searched.
  if (!holder) return;
  if (auto* camera = holder->GetComponent<Camera>()) camera->SetEnabled(value);
}

void GameplayManager::EnableEnemyControls() {
  // Outside a race the call does nothing, so callers need not check the kind of level first.
  if (!LevelRules::IsRaceLevel(Constants::selectedLevel)) return;
  for (GameObject* enemy : gameObject().world().FindAllWithTag("Enemy"))
    SetBehaviourTreeEnabled(*enemy, true);
}

}  // namespace bf::game
