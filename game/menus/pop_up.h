#pragma once
// Every popup's component (results, pause, settings, the unlock offers, ad-not-available, the
// enjoying question): what it shows when it opens, its buttons by string ID, and the back key.
#include "bf/core/component.h"
#include "bf/ui/text.h"
#include "flow/back_key.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bf::game {

class PopUp : public Component, public BackKeyTaker {
 public:
  bool isSettingPanel = false;
  ObjectRef Music;  // the music switch button; its Image shows the state
  ObjectRef Sound;  // the sound switch button
  std::string MusicEnable, MusicDisable, SoundEnable, SoundDisable;  // sprite names of the switches
  Ref<ui::Text> scoreText;
  Ref<ui::Text> coinsText;  // may be unset
  // A result popup's why and what the player did (time, health left, bandits beaten, fruit eaten);
  // either may be unset.
  Ref<ui::Text> reasonText;
  Ref<ui::Text> statsText;

  // Dispatches a button of the popup by its ID ("Restart", "Home", "Next", "Resume", "Close", ...).
  void OnButtonPress(const std::string& ID);
  // The IDs that OnButtonPress understands; a button passing another one is an asset problem.
  static constexpr std::array<std::string_view, 13> kButtonIds = {
      "Restart",    "Home",       "Next",
      "Resume",     "Close",      "Music",
      "Sound",      "WatchVideo", "WatchVideoSurvival",
      "HomeRevive", "Enjoying",   "EnjoyingClose",
      "Policy"};
  // Dismisses what the back key may dismiss (pause resumes, settings and offers close), whichever
  // popup shows them: for a button that stands for the back key.
  void BackButton();
  // The back key itself dismisses only the topmost popup that it may dismiss: this one, when its
  // tag says so (the pause resumes; the settings, the offers, ad-not-available and the enjoying
  // question close). Result popups stay.
  [[nodiscard]] bool WantsBackKey() const override;
  void OnBackKey() override;

  void OnStart() override;
  void Fields(FieldVisitor& v) override;

  // The star animations found when the stars were shown (for tests and the HUD).
  const std::vector<uint64_t>& starAnimations() const { return starsAnimations; }

 private:
  void ShowLevelCompletePopup();
  void SetCurrentLevel();
  void ShowStars();
  Routine PlayStars();
  // Fills the result popup's why and the player's figures.
  void ShowResult(bool won);
  void UnMuteBySettings();
  void ShowSwitch(ObjectRef button, const std::string& sprite);

  std::vector<uint64_t> starsAnimations;  // component ids, in hierarchy order
};

}  // namespace bf::game
