#pragma once
// The mode selection (on the ModeSelectionMenu template's root): campaign to the level map,
// survival straight into a run once unlocked, else the offer to unlock it with a rewarded video.
#include "bf/core/component.h"
#include "flow/back_key.h"

#include <array>
#include <string>
#include <string_view>

namespace bf::game {

class ModeSelectionManager : public Component, public BackKeyTaker {
 public:
  // The lock shown over the survival button while survival is locked.
  ObjectRef SurvivalModeLocked;

  // Campaign: the level map replaces the mode selection.
  void OnCampaignModeClick();
  // Survival: the unlock offer while locked, else a survival run (level index 24).
  void OnSurvivalModeClick();
  // "Back" returns to the main menu.
  void OnButtonPress(const std::string& ID);
  // The IDs that OnButtonPress understands; a button passing another one is an asset problem.
  static constexpr std::array<std::string_view, 1> kButtonIds = {"Back"};
  // The back key, unless an offer or the ad-not-available popup owns it.
  void BackButton();

  void OnStart() override;
  [[nodiscard]] bool WantsBackKey() const override { return true; }
  void OnBackKey() override { BackButton(); }
  void Fields(FieldVisitor& v) override { v("SurvivalModeLocked", SurvivalModeLocked); }
};

}  // namespace bf::game
