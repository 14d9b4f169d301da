#pragma once
// The main menu (on the MainMenu template's root): its two button dispatchers, the switches to the
// level map and the mode selection, and the back key that quits from the bare main menu.
#include "bf/core/component.h"
#include "flow/back_key.h"

#include <array>
#include <string>
#include <string_view>

namespace bf::game {

class MenuManager : public Component, public BackKeyTaker {
 public:
  // A player-selection panel whose UI layer (Canvas) PlayerSelectionMenu() switches on.
  ObjectRef PlayerSelectionMenuGameObject;

  // Play, pause and store-rating buttons ("PlayMainMenu", "PlayPlayerMenu", "Pause", "RateUs").
  void OnButtonPress(const std::string& ID);
  // The IDs that OnButtonPress understands; a button passing another one is an asset problem.
  static constexpr std::array<std::string_view, 4> kButtonIds = {"PlayMainMenu", "PlayPlayerMenu", "Pause",
                                                                 "RateUs"};
  // Settings, social, rate-us and story buttons ("Settings", "Facebook", "Twitter", "MoreGames", "RateUs",
  // "Story").
  void OnInMenuButtonPress(const std::string& ID);
  // The IDs that OnInMenuButtonPress understands; a button passing another one is an asset problem.
  static constexpr std::array<std::string_view, 6> kInMenuButtonIds = {"Settings",  "Facebook", "Twitter",
                                                                       "MoreGames", "RateUs",   "Story"};
  // The back key: quits from the bare main menu; pauses when a gameplay menu bar is showing.
  void BackButton();
  // Bound to the cross-promotion button; it has nothing to show.
  void OverallCrosspromotionButton() {}
  // Replaces the main menu with the mode selection (bound to the "Modes" button).
  void ModeSelectionMenu();

  void OnCreate() override;
  void OnStart() override;
  // The back key is the main menu's while none of the windows that answer it themselves is open.
  [[nodiscard]] bool WantsBackKey() const override;
  void OnBackKey() override { BackButton(); }
  void Fields(FieldVisitor& v) override { v("PlayerSelectionMenuGameObject", PlayerSelectionMenuGameObject); }

 private:
  void LoadLevelSelection();
  void PlayerSelectionMenu();
};

}  // namespace bf::game
