#pragma once
// The player's progress and settings, read and written directly by every subsystem. Whoever changes
// a stored field calls Save().
#include <array>
#include <string_view>

namespace bf::game {

struct UserPrefs {
  static inline bool firstTimeGameLaunch;
  static inline bool isAmazonBuild;  // build switch, never stored
  static inline bool isIgnoreAds;
  static inline int currentLevel;  // highest open campaign level, 0-based
  static inline bool IsSurvivalModeUnlocked;
  static inline bool isTutorialFinished;
  static inline bool isSound;
  static inline bool isMusic;
  static inline int noOfNPCUnlocked;
  static inline int noOfWeaponsUnlocked;
  static inline bool isRatesUS;
  static inline int totalCoins;

  // Held in memory only.
  static inline std::array<bool, 6> playerUnlockArray;
  static inline std::array<bool, 3> episodeUnlockArray;
  static inline std::array<int, 32> LevelsStars;
  static inline int specialAttacksNumber;

  // Where a field lives beyond the running game.
  enum class Kept {
    Saved,            // in the save file
    SavedAsLaunched,  // in the save file, always written as true (the next start is not the first)
    Build,            // a build switch: never saved, shown in the state file
    Session,          // memory only
  };

  // Every field once, in the save file's order: its key, its slot, its value at program start and
  // where it is kept. Load, Save, ResetToStartValues and the state file all walk this list.
  template <class Visitor>
  static void VisitFields(Visitor&& v) {
    v("isIgnoreAds", isIgnoreAds, false, Kept::Saved);
    v("noOfWeaponsUnlocked", noOfWeaponsUnlocked, 1, Kept::Saved);
    v("totalCoins", totalCoins, 50, Kept::Saved);
    v("noOfNPCUnlocked", noOfNPCUnlocked, 1, Kept::Saved);
    v("isMusic", isMusic, true, Kept::Saved);
    v("isSound", isSound, true, Kept::Saved);
    v("IsSurvivalModeUnlocked", IsSurvivalModeUnlocked, false, Kept::Saved);
    v("isRatesUS", isRatesUS, false, Kept::Saved);
    v("currentLevel", currentLevel, 5, Kept::Saved);
    v("isTutorialFinished", isTutorialFinished, false, Kept::Saved);
    v("firstTimeGameLaunch", firstTimeGameLaunch, false, Kept::SavedAsLaunched);
    v("isAmazonBuild", isAmazonBuild, false, Kept::Build);
    v("playerUnlockArray", playerUnlockArray, std::array<bool, 6>{true, false, false, false, false, false},
      Kept::Session);
    v("episodeUnlockArray", episodeUnlockArray, std::array<bool, 3>{true, true, true}, Kept::Session);
    v("LevelsStars", LevelsStars, std::array<int, 32>{}, Kept::Session);
    v("specialAttacksNumber", specialAttacksNumber, 0, Kept::Session);
  }

  // Reads every stored key into its field, the field's current value being the default.
  static void Load();
  // Writes every stored key (the first-launch flag always as true) and flushes the save file. False
  // when the file could not be written: the store keeps why (writeError), the save-problem notice
  // shows it to the player and the state file names it, and the next save tries again.
  static bool Save();
  // Back to the values at program start (tests).
  static void ResetToStartValues();

 private:
  // The start values above are the only ones: the fields get them before main runs.
  static inline const bool startValuesSet_ = (ResetToStartValues(), true);
};

}  // namespace bf::game
