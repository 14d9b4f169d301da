#pragma once
// The player's progress and settings, read and written directly by every subsystem. Whoever changes
// a stored field calls Save(). The values are the session's (bf::Session): a fresh session brings
// back the values at program start.
#include "bf/core/session.h"

#include <array>
#include <string_view>

namespace bf::game {

// The values behind UserPrefs' fields; constructed with the values at program start.
struct ProgressValues {
  bool firstTimeGameLaunch;
  bool isAmazonBuild;
  bool isIgnoreAds;
  int currentLevel;
  bool IsSurvivalModeUnlocked;
  bool isTutorialFinished;
  bool isSound;
  bool isMusic;
  int noOfNPCUnlocked;
  int noOfWeaponsUnlocked;
  bool isRatesUS;
  int totalCoins;
  std::array<bool, 6> playerUnlockArray;
  std::array<bool, 3> episodeUnlockArray;
  std::array<int, 32> LevelsStars;
  int specialAttacksNumber;

  ProgressValues();
};

struct UserPrefs {
  static ProgressValues& Values() { return Session::Get<ProgressValues>(); }

  static inline bool& firstTimeGameLaunch = Values().firstTimeGameLaunch;
  static inline bool& isAmazonBuild = Values().isAmazonBuild;  // build switch, never stored
  static inline bool& isIgnoreAds = Values().isIgnoreAds;
  static inline int& currentLevel = Values().currentLevel;  // highest open campaign level, 0-based
  static inline bool& IsSurvivalModeUnlocked = Values().IsSurvivalModeUnlocked;
  static inline bool& isTutorialFinished = Values().isTutorialFinished;
  static inline bool& isSound = Values().isSound;
  static inline bool& isMusic = Values().isMusic;
  static inline int& noOfNPCUnlocked = Values().noOfNPCUnlocked;
  static inline int& noOfWeaponsUnlocked = Values().noOfWeaponsUnlocked;
  static inline bool& isRatesUS = Values().isRatesUS;
  static inline int& totalCoins = Values().totalCoins;

  // Held in memory only.
  static inline std::array<bool, 6>& playerUnlockArray = Values().playerUnlockArray;
  static inline std::array<bool, 3>& episodeUnlockArray = Values().episodeUnlockArray;
  static inline std::array<int, 32>& LevelsStars = Values().LevelsStars;
  static inline int& specialAttacksNumber = Values().specialAttacksNumber;

  // Where a field lives beyond the running game.
  enum class Kept {
    Saved,            // in the save file
    SavedAsLaunched,  // in the save file, always written as true (the next start is not the first)
    Build,            // a build switch: never saved, shown in the state file
    Session,          // memory only
  };

  // Every field of `p` once, in the save file's order: its key, its slot, its value at program
  // start and where it is kept. Load, Save, the start values and the state file all walk this list.
  template <class Values, class Visitor>
  static void VisitFieldsOf(Values& p, Visitor&& v) {
    v("isIgnoreAds", p.isIgnoreAds, false, Kept::Saved);
    v("noOfWeaponsUnlocked", p.noOfWeaponsUnlocked, 1, Kept::Saved);
    v("totalCoins", p.totalCoins, 50, Kept::Saved);
    v("noOfNPCUnlocked", p.noOfNPCUnlocked, 1, Kept::Saved);
    v("isMusic", p.isMusic, true, Kept::Saved);
    v("isSound", p.isSound, true, Kept::Saved);
    v("IsSurvivalModeUnlocked", p.IsSurvivalModeUnlocked, false, Kept::Saved);
    v("isRatesUS", p.isRatesUS, false, Kept::Saved);
    v("currentLevel", p.currentLevel, 5, Kept::Saved);
    v("isTutorialFinished", p.isTutorialFinished, false, Kept::Saved);
    v("firstTimeGameLaunch", p.firstTimeGameLaunch, false, Kept::SavedAsLaunched);
    v("isAmazonBuild", p.isAmazonBuild, false, Kept::Build);
    v("playerUnlockArray", p.playerUnlockArray, std::array<bool, 6>{true, false, false, false, false, false},
      Kept::Session);
    v("episodeUnlockArray", p.episodeUnlockArray, std::array<bool, 3>{true, true, true}, Kept::Session);
    v("LevelsStars", p.LevelsStars, std::array<int, 32>{}, Kept::Session);
    v("specialAttacksNumber", p.specialAttacksNumber, 0, Kept::Session);
  }
  template <class Visitor>
  static void VisitFields(Visitor&& v) {
    VisitFieldsOf(Values(), v);
  }

  // Reads every stored key into its field, the field's current value being the default.
  static void Load();
  // Writes every stored key (the first-launch flag always as true) and flushes the save file. False
  // when the file could not be written: the store keeps why (writeError), the save-problem notice
  // shows it to the player and the state file names it, and the next save tries again.
  static bool Save();
};

inline ProgressValues::ProgressValues() {
  UserPrefs::VisitFieldsOf(
      *this, [](std::string_view, auto& field, const auto& start, UserPrefs::Kept) { field = start; });
}

}  // namespace bf::game
