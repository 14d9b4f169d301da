/*
 * Wires the game together: it registers the component classes, connects modules through callbacks,
 * installs the per-frame systems, describes the running game as JSON and puts static state back to
 * its start values. The callbacks hold no object pointers; they look up their target in the
 * current world or through a singleton on every call, so they can be connected before a scene
 * exists and outlive scene changes. Registration order matters little to them, but the order of
 * calls in InstallGameSystems is the order of work within a frame.
 */
#include "register.h"
#include "level/day_and_night_system.h"

#include "ads/ads_manager.h"
#include "ads/register_ads.h"
#include "ads/tapdaq_manager.h"
#include "analytics/ga_manager.h"
#include "audio/ambient_caller.h"
#include "audio/sound_manager.h"
#include "audio/sound_manager_new.h"
#include "audio/splash_sound.h"
#include "bf/ads/ad_mediation_sdk.h"
#include "bf/ads/house_ad_view.h"
#include "bf/analytics/analytics_sdk.h"
#include "bf/animation/scene/animation_system.h"
#include "bf/animation/scene/animator.h"
#include "bf/audio/audio_system.h"
#include "bf/behaviour/scene/behaviour_system.h"
#include "bf/core/application.h"
#include "bf/core/class_registry.h"
#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/quality_settings.h"
#include "bf/graphics/register.h"
#include "bf/input/input.h"
#include "bf/navigation/scene/register.h"
#include "bf/physics/scene/physics_system.h"
#include "bf/physics/scene/register.h"
#include "bf/prefs/player_prefs.h"
#include "bf/tween/register.h"
#include "bf/tween/tween.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/joystick.h"
#include "bf/ui/register.h"
#include "bf/ui/ui_system.h"
#include "bf/video/register.h"
#include "flow/back_key.h"
#include "flow/constants.h"
#include "flow/flow_events.h"
#include "flow/game_manager.h"
#include "flow/play_movie1.h"
#include "flow/startup_register.h"
#include "flow/tags.h"
#include "flow/variables.h"
#include "hud/hud_button_keys.h"
#include "hud/register_hud.h"
#include "hud/save_problem_notice.h"
#include "level/level_state.h"
#include "level/register_level.h"
#include "menus/coins_counter.h"
#include "menus/level_selection_menu.h"
#include "menus/mode_selection_manager.h"
#include "menus/pop_up.h"
#include "menus/register_menus.h"
#include "menus/register_settings.h"
#include "player/register_player.h"
#include "progress/user_prefs.h"
#include "settings/game_settings.h"
#include "world/binnacle_script.h"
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
  RegisterAdComponents();
  audio::RegisterAudioComponents();
  video::RegisterVideoComponents();
}

// The flow sits below the services it asks for sounds and design events; they answer here.
void ConnectFlowToServices() {
  // The two mute requests travel as SoundState values alongside the real sounds, so they are
  // picked out here and the remaining values go to PlaySound.
  flow_events::onSound = [](SoundState request) {
    SoundManager* sound = SoundManager::Instance();
    if (request == SoundState::MUTESOUND)
      sound->MuteSound();
    else if (request == SoundState::MUTEMUSIC)
      sound->MuteMusic();
    else
      sound->PlaySound(request);
  };
  flow_events::onDesignEvent = [](const std::string& eventName) {
    GAManager::Instance()->LogDesignEvent(eventName);
  };
}

// The HUD's back key and focus loss leave a level alone while a popup is open over it.
void ConnectHudToMenus() {
  // Searched for on each call instead of kept in a flag, so a popup that goes away with its scene
  // cannot leave the HUD believing that one is still open.
  HudButtonKeys::isPopupOpen = [] { return World::Current().FindObjectOfType<PopUp>() != nullptr; };
}

// A watched video's reward shows in the menu that asked for it.
void ConnectAdsToMenus() {
  // The menu may be gone by the time the reward arrives. The hook then does nothing, since it only
  // refreshes what is on screen.
  AdsManager::onSurvivalModeUnlocked = [] {
    if (auto* modes = World::Current().FindObjectOfType<ModeSelectionManager>()) modes->OnSurvivalModeClick();
  };
  // The map is found by its tag and the menu by its component on that object; if either is absent
  // there is no level list to refresh.
  AdsManager::onLevelUnlocked = [] {
    if (GameObject* map = World::Current().FindWithTag(Tags::levelSelectionMenu))
      if (auto* menu = map->GetComponent<LevelSelectionMenu>()) menu->UpdateLevelArray();
  };
  AdsManager::onCoinsGranted = [] {
    if (CoinsCounter* counter = CoinsCounter::Instance.Get()) counter->SetCoinsWithEffect();
  };
}
}  // namespace

void RegisterGameComponents() {
  RegisterEngineComponents();
  ConnectFlowToServices();
  ConnectAdsToMenus();
  ConnectHudToMenus();
  auto& r = ClassRegistry::Get();
  // The registry knows a class and its methods by these strings. Renaming the C++ side leaves the
  // registered name as it was, so whatever looks a method up by name depends on the string staying
  // the same.
  r.Register<GameManager>("GameManager")
      .Method("SelectGameplayScene", &GameManager::SelectGameplayScene)
      .Method("LoadLoadingScreen", &GameManager::LoadLoadingScreen)
      .Method("AddCoins", &GameManager::AddCoins)
      .Method("SubtractCoins", &GameManager::SubtractCoins)
      .Method("ChangeState", ArgKind::Int, [](GameManager& g, const MethodArg& a) {
        // The ArgKind::Int of the registration and the std::get<int> here must name the same type.
        // The number is the enumerator's value, so changing the values in GameState changes which
        // state a given number selects.
        g.ChangeState(static_cast<GameState>(std::get<int>(a)));
      });
  r.Register<SoundManager>("SoundManager")
      .Method("MuteSound", &SoundManager::MuteSound)
      .Method("UnMuteSound", &SoundManager::UnMuteSound)
      .Method("MuteMusic", &SoundManager::MuteMusic)
      .Method("UnMuteMusic", &SoundManager::UnMuteMusic)
      .Method("muteMusicExceptEffectSource", &SoundManager::muteMusicExceptEffectSource)
      .Method("PlaySound", ArgKind::Int, [](SoundManager& s, const MethodArg& a) {
        // Unlike the flow's onSound hook, this hands the value straight to PlaySound; the mute
        // commands have registered methods of their own above.
        s.PlaySound(static_cast<SoundState>(std::get<int>(a)));
      });
  r.Register<AmbientCaller>("AmbientCaller");
  r.Register<SplashSound>("SplashSound");
  r.Register<SoundManagerNew>("SoundManagerNew")
      .Method("MuteAudio", &SoundManagerNew::MuteAudio)
      .Method("UnMuteAudio", &SoundManagerNew::UnMuteAudio);
  r.Register<GAManager>("GAManager").Method("LogDesignEvent", &GAManager::LogDesignEvent);
  r.Register<GameAnalyticsInit>("GameAnalyticsInit");
  r.Register<playMovie1>("playMovie1").Method("ActivateScene", &playMovie1::ActivateScene);
  // From here on each module registers its own classes, so a new component belongs in its module's
  // function and needs no line here.
  RegisterFlowStartupComponents();
  RegisterMenusComponents();
  RegisterAdsComponents();
  RegisterLevelComponents();
  RegisterPlayerComponents();
  RegisterWorldComponents();
  RegisterHudComponents();
  RegisterSettingsComponents();
}

void InstallGameSystems(World& world, const std::function<void()>& script) {
  // Begins the input frame ahead of the script, so that what the script injects counts as input of
  // the frame that is just starting.
  world.AddSystem(Phase::PreUpdate, [] { Input::BeginFrame(); });
  // The default argument is an empty std::function, and calling one throws std::bad_function_call,
  // so without a script no system is added.
  if (script) world.AddSystem(Phase::PreUpdate, script);
  SaveProblemNotice::Install(world);
  // The UI after the script, so that a scripted tap is dispatched in the same frame, and before the
  // simulation, so that a press that pauses or resumes takes effect from the start of the frame's step.
  ui::InstallUi(world);
  InstallBackKey(world);
  // Physics before the trees (they read this frame's contacts), animation after the update.
  physics::InstallPhysics(world);
  InstallBehaviourTrees(world);
  InstallAnimation(world);
  tween::InstallTweens(world);
  audio::InstallAudio(world);
}

// Where something is absent, such as a game manager, a sound manager or a visible stick, its keys
// are still written with null, so a reader can tell "none" from a field that was never reported.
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
  s["openedUrls"] = Application::openedUrls();
  nlohmann::json& prefs = s["userPrefs"] = nlohmann::json::object();
  UserPrefs::VisitFields(
      [&prefs](std::string_view key, const auto& field, const auto&, UserPrefs::Kept kept) {
        // Only the memory-only fields are left out. The values are the live ones, so
        // firstTimeGameLaunch can show false here although Save writes it as true.
        if (kept != UserPrefs::Kept::Session) prefs[std::string(key)] = field;
      });
  // No store loaded and a store without an error both come out as null. The two branches are
  // wrapped in json because a conditional expression needs one common type.
  const PreferencesStore* store = PlayerPrefs::Loaded();
  s["saveError"] =
      store && !store->writeError().empty() ? nlohmann::json(store->writeError()) : nlohmann::json(nullptr);
  // Asked before Instance(), so that writing the state reports null when there is no sound
  // manager.
  if (SoundManager::HasInstance()) {
    SoundManager* sound = SoundManager::Instance();
    audio::AudioSource* music = sound->musicSource();
    // The manager can exist without a music source; the clip then reads as an empty string and
    // both music flags as false. The braced name and value pairs become one JSON object.
    s["sound"] = {{"music", music ? music->clip : std::string()},
                  {"musicPlaying", music && music->isPlaying()},
                  {"musicMuted", music && music->mute},
                  {"effectsMuted", sound->effectsMuted()}};
  } else {
    s["sound"] = nullptr;
  }
  // Each rectangle is an array in the order x, y, width, height, the same order as the joystick's
  // below.
  nlohmann::json& buttons = s["buttons"] = nlohmann::json::array();
  for (const ui::VisibleButton& b : ui::VisibleButtons(world))
    buttons.push_back(
        {{"path", b.path}, {"rect", {b.rect.x, b.rect.y, b.rect.width, b.rect.height}}, {"label", b.label}});
  // The on-screen stick's background as it shows, for runs that drag it by touch; null when none shows.
  s["joystick"] = nullptr;
  // Every test that fails leaves the null written above: no stick, an inactive one, no UI system,
  // or a rectangle that is hidden or empty. The background is measured when the stick has one,
  // otherwise the stick's own object.
  if (const ui::Joystick* stick = world.FindObjectOfType<ui::Joystick>();
      stick && stick->isActiveAndEnabled())
    if (ui::UiSystem* ui = ui::UiSystem::Find(world))
      if (const auto rect =
              ui->VisibleRectOf(stick->background ? stick->background->gameObject() : stick->gameObject());
          rect && !rect->empty())
        s["joystick"] = {{"rect", {rect->x, rect->y, rect->width, rect->height}}};
  WriteLevelState(s);
  GameSettings::WriteState(s);
}

// Covers state that does not belong to a World and would otherwise carry over into the next run in
// the same process. State added to a static elsewhere needs its reset here too. The callbacks
// connected during registration are not touched; they capture nothing, so they remain usable.
void ResetGameStatics() {
  UserPrefs::ResetToStartValues();
  Constants::selectedLevel = 0;
  DayAndNightSystem::_dayType = DayType::DayTime;
  Variables::_rewardedAdType = Variables::RewardedType::coins;
  PlayerPrefs::Unload();
  SaveProblemNotice::Reset();
  AnalyticsSdk::Reset();
  AdMediationSdk::Reset();
  TapdaqManager::ResetStatics();
  GameSettings::Reset();
  BinnacleScript::ResetStatics();
}

}  // namespace bf::game
