#pragma once
// The player's progress and settings, read and written directly by every subsystem. Whoever changes
// a stored field calls Save().
#include <array>

namespace bf::game {

struct UserPrefs {
  static inline bool firstTimeGameLaunch = false;
  static inline bool isAmazonBuild = false;  // build switch, never stored
  static inline bool isIgnoreAds = false;
  static inline int currentLevel = 5;  // highest open campaign level, 0-based
  static inline bool IsSurvivalModeUnlocked = false;
  static inline bool isTutorialFinished = false;
  static inline bool isSound = true;
  static inline bool isMusic = true;
  static inline int noOfNPCUnlocked = 1;
  static inline int noOfWeaponsUnlocked = 1;
  static inline bool isRatesUS = false;
  static inline int totalCoins = 50;

  // Held in memory only.
  static inline std::array<bool, 6> playerUnlockArray = {true, false, false, false, false, false};
  static inline std::array<bool, 3> episodeUnlockArray = {true, true, true};
  static inline std::array<int, 32> LevelsStars = {};
  static inline int specialAttacksNumber = 0;

  // Reads every stored key into its field, the field's current value being the default.
  static void Load();
  // Writes every stored key (the first-launch flag always as true) and flushes the save file.
  static void Save();
  // Back to the values at program start (tests).
  static void ResetToStartValues();
};

}  // namespace bf::game
