#include "progress/user_prefs.h"

#include "bf/prefs/player_prefs.h"

namespace bf::game {

void UserPrefs::Load() {
  totalCoins = PlayerPrefs::GetInt("totalCoins", totalCoins);
  noOfWeaponsUnlocked = PlayerPrefs::GetInt("noOfWeaponsUnlocked", noOfWeaponsUnlocked);
  noOfNPCUnlocked = PlayerPrefs::GetInt("noOfNPCUnlocked", noOfNPCUnlocked);
  isIgnoreAds = PlayerPrefs::GetBool("isIgnoreAds", isIgnoreAds);
  isSound = PlayerPrefs::GetBool("isSound", isSound);
  isMusic = PlayerPrefs::GetBool("isMusic", isMusic);
  IsSurvivalModeUnlocked = PlayerPrefs::GetBool("IsSurvivalModeUnlocked", IsSurvivalModeUnlocked);
  isRatesUS = PlayerPrefs::GetBool("isRatesUS", isRatesUS);
  isTutorialFinished = PlayerPrefs::GetBool("isTutorialFinished", isTutorialFinished);
  currentLevel = PlayerPrefs::GetInt("currentLevel", currentLevel);
  firstTimeGameLaunch = PlayerPrefs::GetBool("firstTimeGameLaunch", firstTimeGameLaunch);
}

void UserPrefs::Save() {
  PlayerPrefs::SetBool("isIgnoreAds", isIgnoreAds);
  PlayerPrefs::SetInt("noOfWeaponsUnlocked", noOfWeaponsUnlocked);
  PlayerPrefs::SetInt("totalCoins", totalCoins);
  PlayerPrefs::SetInt("noOfNPCUnlocked", noOfNPCUnlocked);
  PlayerPrefs::SetBool("isMusic", isMusic);
  PlayerPrefs::SetBool("isSound", isSound);
  PlayerPrefs::SetBool("IsSurvivalModeUnlocked", IsSurvivalModeUnlocked);
  PlayerPrefs::SetBool("isRatesUS", isRatesUS);
  PlayerPrefs::SetInt("currentLevel", currentLevel);
  PlayerPrefs::SetBool("isTutorialFinished", isTutorialFinished);
  PlayerPrefs::SetBool("firstTimeGameLaunch", true);
  PlayerPrefs::Flush();
}

void UserPrefs::ResetToStartValues() {
  firstTimeGameLaunch = false;
  isAmazonBuild = false;
  isIgnoreAds = false;
  currentLevel = 5;
  IsSurvivalModeUnlocked = false;
  isTutorialFinished = false;
  isSound = true;
  isMusic = true;
  noOfNPCUnlocked = 1;
  noOfWeaponsUnlocked = 1;
  isRatesUS = false;
  totalCoins = 50;
  playerUnlockArray = {true, false, false, false, false, false};
  episodeUnlockArray = {true, true, true};
  LevelsStars = {};
  specialAttacksNumber = 0;
}

}  // namespace bf::game
