#pragma once
// The store popup: the coin balance, the coin deals (shown, not for sale in this build), a
// rewarded video that pays coins, and a close button. The back key closes it.
#include "bf/core/component.h"
#include "bf/ui/text.h"
#include "flow/back_key.h"

#include <string>
#include <vector>

namespace bf::game {

class Store : public Component, public BackKeyTaker {
 public:
  enum class ConsumableStoreState { Deal1 = 0, Deal2 = 1, Deal3 = 2, Deal4 = 3, Deal5 = 4 };
  struct ConsumableStoreStateData {
    std::string name;
    ConsumableStoreState state = ConsumableStoreState::Deal1;
    float initialPrice = 0.f;
    int initialReward = 0;
  };

  // The most recently created store (a handle: it reads empty once that store is gone).
  static inline Ref<Store> Instance;
  std::vector<ConsumableStoreStateData> _consumableStoreStateData;
  Ref<ui::Text> coinsText;

  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  [[nodiscard]] bool WantsBackKey() const override { return true; }
  void OnBackKey() override { CloseButton(); }

  // A deal's buy button: no purchase exists in this build.
  void OnBuyButtonClick(int index);
  void CloseButton();
  void WatchVideo();
  void ShowEffect();

 private:
  void ShowHud();
};

}  // namespace bf::game
