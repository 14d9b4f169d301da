#pragma once
// The two cross-promotion panels (overall and category): opens and closes them and, when the
// category panel is dismissed, hands over to the level-end popups. One copy survives scene loads.
#include "ads/tapdaq_manager.h"
#include "bf/core/component.h"
#include "bf/core/fields.h"
#include "bf/core/routine.h"
#include "flow/back_key.h"

namespace bf::game {

class TapdaqUIManager : public Component, public BackKeyTaker {
 public:
  ObjectRef overallImg;
  ObjectRef categoryImg;
  ObjectRef Overall;
  ObjectRef Category;
  bool HiddenOverall = false;

  void Fields(FieldVisitor& v) override {
    v("overallImg", overallImg);
    v("categoryImg", categoryImg);
    v("Overall", Overall);
    v("Category", Category);
  }
  void OnCreate() override;
  // The back key closes an open panel as its close button does.
  [[nodiscard]] bool WantsBackKey() const override;
  void OnBackKey() override;

  void ShowOverAll() {}
  void HideOverAll();
  void ShowCategory();
  void ShowOverallLarge();
  void GetitNowCategory();
  void CancelCategory();
  void GetitNowOverall() {}
  void TapdaqReady() {}
  void OnAdAvailableDelegate(AdTypes adtype, AdSizes adsize);
  Routine LoadCP();

 private:
  void RequestRewardedAd();
  bool CanShowOverall = false;
};

// Shows the overall cross-promotion when its object is enabled, if the panel counts as hidden.
class OverallStart : public Component {
 public:
  void OnEnable() override;
};

}  // namespace bf::game
