#include "register.h"

#include "ads/register_ads.h"
#include "analytics/ga_manager.h"
#include "audio/sound_manager.h"
#include "bf/analytics/analytics_sdk.h"
#include "bf/animation/scene/animator.h"
#include "bf/behaviour/scene/behaviour_system.h"
#include "bf/core/class_registry.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/quality_settings.h"
#include "bf/graphics/register.h"
#include "bf/navigation/scene/register.h"
#include "bf/physics/scene/register.h"
#include "bf/prefs/player_prefs.h"
#include "bf/tween/register.h"
#include "bf/ui/register.h"
#include "bf/video/register.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "flow/play_movie1.h"
#include "flow/startup_register.h"
#include "flow/variables.h"
#include "hud/register_hud.h"
#include "level/level_state.h"
#include "level/register_level.h"
#include "menus/register_menus.h"
#include "player/register_player.h"
#include "progress/user_prefs.h"
#include "world/register_world.h"

#include <nlohmann/json.hpp>

namespace bf::game {

namespace {
// The engine's component classes that the game's scenes and templates are built from.
void RegisterEngineComponents() {
  ui::RegisterUiComponents();
  RegisterGraphicsComponents();
  tween::RegisterTweenComponents();
  physics::RegisterPhysicsComponents();
  navigation::RegisterNavigationComponents();
  RegisterBehaviourComponents();
  RegisterAnimationComponents();
  video::RegisterVideoComponents();
}
}  // namespace

void RegisterGameComponents() {
  RegisterEngineComponents();
  auto& r = ClassRegistry::Get();
  r.Register<GameManager>("GameManager")
      .Method("SelectGameplayScene", &GameManager::SelectGameplayScene)
      .Method("LoadLoadingScreen", &GameManager::LoadLoadingScreen)
      .Method("AddCoins", &GameManager::AddCoins)
      .Method("SubtractCoins", &GameManager::SubtractCoins)
      .Method("ChangeState", ArgKind::Int, [](GameManager& g, const MethodArg& a) {
        g.ChangeState(static_cast<GameState>(std::get<int>(a)));
      });
  r.Register<SoundManager>("SoundManager")
      .Method("MuteSound", &SoundManager::MuteSound)
      .Method("UnMuteSound", &SoundManager::UnMuteSound)
      .Method("MuteMusic", &SoundManager::MuteMusic)
      .Method("UnMuteMusic", &SoundManager::UnMuteMusic);
  r.Register<GAManager>("GAManager").Method("LogDesignEvent", &GAManager::LogDesignEvent);
  r.Register<GameAnalyticsInit>("GameAnalyticsInit");
  r.Register<playMovie1>("playMovie1").Method("ActivateScene", &playMovie1::ActivateScene);
  RegisterFlowStartupComponents();
  RegisterMenusComponents();
  RegisterAdsComponents();
  RegisterLevelComponents();
  RegisterPlayerComponents();
  RegisterWorldComponents();
  RegisterHudComponents();
}

void WriteGameState(nlohmann::json& s) {
  World& world = World::Current();
  s["scene"] = world.scenes().activeSceneIndex();
  s["frame"] = Time::frameCount();
  s["gameTime"] = Time::realtimeSinceStartup();  // simulated seconds, as script waits count them
  s["timeScale"] = Time::timeScale();
  s["qualityLevel"] = QualitySettings::current().name;
  if (GameManager* gm = world.FindObjectOfType<GameManager>(true)) {
    s["gameState"] = NameOf(gm->GetCurrentGameState());
    s["previousGameState"] = NameOf(gm->GetPreviousGameState());
    s["gameMode"] = NameOf(gm->currentGameMode);
  } else {
    s["gameState"] = nullptr;
    s["previousGameState"] = nullptr;
    s["gameMode"] = nullptr;
  }
  s["selectedLevel"] = Constants::selectedLevel;
  s["openTags"] = world.ActiveTags();
  s["userPrefs"] = {{"firstTimeGameLaunch", UserPrefs::firstTimeGameLaunch},
                    {"isAmazonBuild", UserPrefs::isAmazonBuild},
                    {"isIgnoreAds", UserPrefs::isIgnoreAds},
                    {"currentLevel", UserPrefs::currentLevel},
                    {"IsSurvivalModeUnlocked", UserPrefs::IsSurvivalModeUnlocked},
                    {"isTutorialFinished", UserPrefs::isTutorialFinished},
                    {"isSound", UserPrefs::isSound},
                    {"isMusic", UserPrefs::isMusic},
                    {"noOfNPCUnlocked", UserPrefs::noOfNPCUnlocked},
                    {"noOfWeaponsUnlocked", UserPrefs::noOfWeaponsUnlocked},
                    {"isRatesUS", UserPrefs::isRatesUS},
                    {"totalCoins", UserPrefs::totalCoins}};
  WriteLevelState(s);
}

void ResetGameStatics() {
  UserPrefs::ResetToStartValues();
  Constants::selectedLevel = 0;
  Variables::_rewardedAdType = Variables::RewardedType::coins;
  PlayerPrefs::Unload();
  AnalyticsSdk::Reset();
}

}  // namespace bf::game
