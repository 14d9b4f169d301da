#pragma once
// The campaign map (on the LevelSelection template's root): open levels start, the next locked
// level offers an unlock by rewarded video, the rest stay locked.
#include "bf/core/component.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/scroll_rect.h"
#include "bf/ui/text.h"
#include "flow/back_key.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bf::game {

class LevelSelectionMenu : public Component, public BackKeyTaker {
 public:
  Ref<ui::ScrollRect> SRect;
  Ref<ui::RectTransform> LevelPanel;
  // Element i is the button of level index i; each has children "AdSignal" and "LockedSprite".
  std::vector<ObjectRef> LevelsArray;
  // The marker placed on the highest open level.
  Ref<ui::Image> SelectedSprite;
  Ref<ui::Text> coins;

  // Sets the locks, the marker and the unlock badge from UserPrefs::currentLevel.
  void UpdateLevelArray();
  // Starts an open level, or offers the unlock of the next locked one.
  void OnLevelButtonPress(int LevelID);
  // "Back" returns to the main menu.
  void OnButtonPress(const std::string& ID);
  // The IDs that OnButtonPress understands; a button passing another one is an asset problem.
  static constexpr std::array<std::string_view, 1> kButtonIds = {"Back"};
  // The back key, unless the offer or the ad-not-available popup owns it.
  void BackButton();

  void OnStart() override;
  [[nodiscard]] bool WantsBackKey() const override { return true; }
  void OnBackKey() override { BackButton(); }
  void Fields(FieldVisitor& v) override;
};

}  // namespace bf::game
