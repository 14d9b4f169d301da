#pragma once
// The rate-us window: a row of stars; the one pressed and those before it light up, and a
// moment later the game's store page opens, the rating is remembered and the window closes.
// "Later" and the back key close it without rating.
#include "bf/core/component.h"
#include "flow/back_key.h"

#include <vector>

namespace bf::game {

class RateUsMenu : public Component, public BackKeyTaker {
 public:
  // The star buttons in rating order; the first child of each is its lit picture.
  std::vector<ObjectRef> Stars;

  void Fields(FieldVisitor& v) override { v("Stars", Stars); }
  [[nodiscard]] bool WantsBackKey() const override { return true; }
  void OnBackKey() override { Later(); }

  // Star number `ID` (1-based) was pressed.
  void StarsClick(int ID);
  void GotoRateUsPage();
  void Later();

  int clickedStar() const { return clicked; }

 private:
  void ShowLevelCompletePopup();
  int clicked = 0;
};

}  // namespace bf::game
