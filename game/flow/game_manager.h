#pragma once
// The one long-lived controller: game state and mode, the per-level environment table, the menu
// template database, and every scene change after start-up (through the loading screen).
#include "bf/core/data_asset.h"
#include "bf/core/scene_manager.h"
#include "flow/constants.h"
#include "flow/game_manager_enums.h"
#include "flow/menus_database.h"
#include "flow/singleton_base.h"

#include <memory>
#include <vector>

namespace bf::game {

class GameManager : public SingeltonBase<GameManager> {
 public:
  using GameState = game::GameState;
  using SoundState = game::SoundState;
  using GameMode = game::GameMode;
  using EnvironmentType = game::EnvironmentType;

  // The mode of the run being started; the session's, so it outlives the manager's scenes.
  GameMode& currentGameMode = Session::Get<SessionChoices>().currentGameMode;
  DataAsset<MenusDatabase> _menusDatabase;
  std::vector<EnvironmentType> _environmentType;
  // The scene load most recently started; read by the loading screen.
  std::shared_ptr<AsyncOperation> operation;

  // Picks the gameplay scene (by the level's environment, or at random in survival) and loads it.
  void SelectGameplayScene(int LevelID);
  // Shows the loading screen and loads the scene with build index LevelID.
  void LoadLoadingScreen(int LevelID);
  GameState GetCurrentGameState() const { return currentGameState; }
  GameState GetPreviousGameState() const { return previousGameState; }
  void SetGameState(GameState state);
  // MAINMENU or INTRO return to the main menu; other states do nothing.
  void ChangeState(GameState state);
  void ChangeState(SoundState soundState, GameState gameState);
  // Both save the progress store; the balance itself is changed by the callers.
  void AddCoins(int coins);
  void SubtractCoins(int coins);

  MenusDatabase* menus() const { return _menusDatabase.get(); }

  void Awake() override;
  void OnStart() override;
  void Fields(FieldVisitor& v) override;

 private:
  Routine LoadLevel(int ID);
  GameState previousGameState = GameState::INTRO;
  GameState currentGameState = GameState::INTRO;
};

}  // namespace bf::game
