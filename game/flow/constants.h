#pragma once
// Shared constants of the game: scene indices, links, currency names and the selected level.
#include "bf/core/session.h"
#include "flow/game_manager_enums.h"

#include <string>

namespace bf::game {

// What the menus chose for the run being started, kept by the session across scene loads.
struct SessionChoices {
  int selectedLevel = 0;                            // Constants::selectedLevel
  GameMode currentGameMode = GameMode::CareerMode;  // GameManager::currentGameMode
};

struct Constants {
  static inline const std::string INAPP_KEY = "";
  static inline const std::string INAPP_CURRENCY = "USD";
  static inline const std::string CURRENCY_TYPE = "Coin";
  static inline const std::string CURRENCY_TYPE_COIN = "COINS";
  static inline const std::string CURRENCY_TYPE_GEMS = "GEMS";
  static inline const std::string PACKAGE_1 = "android.test.purchased";
  static inline const std::string GAME_BUNDLE_ID = "com.quorvel.brindlefrost";
  // Links the game opens (settings of the release, not of the player).
  static inline std::string FACEBOOK_LINK = "https://www.facebook.com/quorvelgames";
  static inline std::string TWITTER_LINK = "https://twitter.com/quorvelgames";
  static inline std::string POLICY = "https://quorvel.example/brindlefrost/privacy";
  static inline const std::string MoreGames_LINK = "";
  static inline std::string AMAZON_RATEUS_LINK = "amzn://apps/android?p=com.quorvel.brindlefrost";
  static inline std::string iOS7AppStoreURLFormat =
      "itms-apps://itunes.apple.com/app/id0000000000?at=quorvel";
  static inline std::string iOSAppStoreURLFormat =
      "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/"
      "viewContentsUserReviews?type=Purple+Software&id=0000000000";
  static inline const std::string ANDROID_RATEUS_LINK = "market://details?id=" + GAME_BUNDLE_ID;
  static constexpr int levelsPerEpisode = 10;
  static constexpr int Intro = 0;
  static constexpr int MainMenu = 1;
  static constexpr int GamePlay = 2;
  static constexpr int GamePlay2 = 3;

  // 0-based index of the level being played or about to load: 0..9 campaign, 24 survival.
  static inline int& selectedLevel = Session::Get<SessionChoices>().selectedLevel;
};

}  // namespace bf::game
