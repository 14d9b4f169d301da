/*
 * Enters the level's component classes in the class registry under fixed names, together with the
 * methods that can be reached by name. The strings are lookup keys, so renaming a C++ method does
 * not change them.
 */
#include "level/register_level.h"

#include "bf/core/class_registry.h"
#include "level/activation_switch.h"
#include "level/day_and_night_system.h"
#include "level/gameplay_manager.h"
#include "level/level_preview_system.h"
#include "level/levels.h"
#include "level/references.h"

namespace bf::game {

void RegisterLevelComponents() {
  auto& r = ClassRegistry::Get();
  // The two delay methods must stay listed under these names, because References passes the same
  // strings to Invoke to bring up the result popup.
  r.Register<References>("References")
      .Method("LevelComplete", &References::LevelComplete)
      .Method("LevelFail", &References::LevelFail)
      .Method("PlayerHealthSystem", &References::PlayerHealthSystem)
      .Method("DestroyWeaponsIfAny", &References::DestroyWeaponsIfAny)
      .Method("LevelCompleteDelay", &References::LevelCompleteDelay)
      .Method("LevelFailDelay", &References::LevelFailDelay);
  r.Register<GameplayManager>("GameplayManager")
      .Method("QuestCheckup", &GameplayManager::QuestCheckup)
      .Method("ShowActivityEffect", &GameplayManager::ShowActivityEffect)
      .Method("TogglePreviewCamera", &GameplayManager::TogglePreviewCamera)
      .Method("SetLevelPreview", &GameplayManager::SetLevelPreview)
      .Method("EnableEnemyControls", &GameplayManager::EnableEnemyControls);
  // Has no methods to list, yet References::Awake looks for this component on the hub's object.
  r.Register<LevelPreviewSystem>("LevelPreviewSystem");
  r.Register<DayAndNightSystem>("DayAndNightSystem").Method("SetType", &DayAndNightSystem::SetType);
  r.Register<Levels>("Levels");
  r.Register<ActivationSwitch>("ActivationSwitch")
      .Method("SetObjectActive", &ActivationSwitch::SetObjectActive);
}

}  // namespace bf::game
