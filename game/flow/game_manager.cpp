/*
 * Runs scene changes through a loading screen and keeps the current and previous game states.
 * SelectGameplayScene turns the mode and level index into a scene build index, LoadLoadingScreen
 * creates the loading object, and the LoadLevel routine starts the load and publishes it in
 * `operation`. At start the saved progress is loaded first, because the sound and music switches
 * are read from it.
 */
#include "flow/game_manager.h"

#include "bf/base/log.h"
#include "bf/core/random.h"
#include "flow/flow_events.h"
#include "flow/tags.h"
#include "progress/user_prefs.h"

namespace bf::game {

void GameManager::Fields(FieldVisitor& v) {
  v("currentGameMode", currentGameMode);
  v("_menusDatabase", _menusDatabase);
  v("_environmentType", _environmentType);
}

// Its own creation step: a second manager (the main menu loaded again) removes itself, and the
// first one, with its game mode, stays in charge.
void GameManager::Awake() {
  World& world = gameObject().world();
  if (world.FindAllWithTag(Tags::GameManagerTag).size() >= 2) world.Remove(gameObject());
  world.MarkPersistent(gameObject());
}

void GameManager::OnStart() {
  UserPrefs::Load();
  if (!UserPrefs::firstTimeGameLaunch) UserPrefs::Save();
  if (!UserPrefs::isSound) flow_events::RequestSound(SoundState::MUTESOUND);
  if (!UserPrefs::isMusic) flow_events::RequestSound(SoundState::MUTEMUSIC);
}

void GameManager::SelectGameplayScene(int LevelID) {
  int scene = -1;
  if (currentGameMode == GameMode::CareerMode) {
    // Guards the table lookup below; an index outside the table is logged and no scene is loaded.
    if (LevelID < 0 || LevelID >= static_cast<int>(_environmentType.size())) {
      log::Error("SelectGameplayScene: level {} has no environment (the table has {} entries)", LevelID,
                 _environmentType.size());
      return;
    }
    scene = _environmentType[static_cast<size_t>(LevelID)] == EnvironmentType::Day ? 2 : 3;
  } else if (currentGameMode == GameMode::SurvivalMode) {
    // Survival does not read the environment table, so LevelID has no effect here.
    scene = Random::Range(0, 2) == 0 ? 2 : 3;
  } else {
    return;
  }
  LoadLoadingScreen(scene);
}

// LevelID is a scene build index here, not a level index: career level 5 with a Day environment
// arrives as 2.
void GameManager::LoadLoadingScreen(int LevelID) {
  if (currentGameState == GameState::MAINMENU) flow_events::DesignEvent("GamePlay:Loading");
  if (UserPrefs::isSound) flow_events::RequestSound(SoundState::MUTESOUND);
  if (MenusDatabase* db = menus())
    gameObject().world().Instantiate(db->Loading);
  else
    log::Error("LoadLoadingScreen: the game manager has no menu template database");
  StartRoutine(LoadLevel(LevelID));
}

Routine GameManager::LoadLevel(int ID) {
  operation = gameObject().world().scenes().LoadSceneAsync(ID);
  co_await WaitForSeconds{0.5f};
}

void GameManager::SetGameState(GameState state) {
  // Saved before the overwrite. Setting the same state twice makes previous and current equal.
  previousGameState = currentGameState;
  currentGameState = state;
}

void GameManager::ChangeState(GameState state) {
  // Build index 1 is Constants::MainMenu. The stored game state is not changed here; that is
  // SetGameState's work.
  if (state == GameState::MAINMENU || state == GameState::INTRO) LoadLoadingScreen(1);
}

void GameManager::ChangeState(SoundState, GameState gameState) {
  ChangeState(gameState);
}

void GameManager::AddCoins(int) {
  UserPrefs::Save();
}
void GameManager::SubtractCoins(int) {
  UserPrefs::Save();
}

}  // namespace bf::game
