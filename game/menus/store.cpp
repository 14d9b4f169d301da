/*
 * Fills in and works the coin store's popup. The field visitor carries the deals as parallel
 * lists, the start shows the coin balance, and the button handlers remove the popup or request a
 * rewarded video.
 */
#include "menus/store.h"

#include "ads/ads_manager.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "flow/tags.h"
#include "flow/variables.h"
#include "menus/coins_counter.h"
#include "menus/menu_support.h"
#include "progress/user_prefs.h"

#include <algorithm>

namespace bf::game {

void Store::Fields(FieldVisitor& v) {
  v("coinsText", coinsText);
  // Deals are template data: names, prices and coins, one list per field.
  std::vector<std::string> names;
  std::vector<float> prices;
  std::vector<int> rewards;
  for (const auto& d : _consumableStoreStateData) {
    names.push_back(d.name);
    prices.push_back(d.initialPrice);
    rewards.push_back(d.initialReward);
  }
  v("dealNames", names);
  v("dealPrices", prices);
  v("dealRewards", rewards);
  // The names list sets the number of deals: a missing price or reward becomes 0, a surplus one is
  // dropped. With three names and two prices, the third deal's price is 0.
  _consumableStoreStateData.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    auto& d = _consumableStoreStateData[i];
    d.name = names[i];
    // The state follows the deal's place and stops at Deal5: a sixth deal (index 5) gets min(5, 4)
    // = 4.
    d.state = static_cast<ConsumableStoreState>(std::min<size_t>(i, 4));
    d.initialPrice = i < prices.size() ? prices[i] : 0.f;
    d.initialReward = i < rewards.size() ? rewards[i] : 0;
  }
}

void Store::OnCreate() {
  Instance = Ref<Store>(this);
}

void Store::OnStart() {
  if (ui::Text* text = coinsText.Get()) text->SetText(std::to_string(UserPrefs::totalCoins));
}

void Store::OnBuyButtonClick(int) {}

void Store::CloseButton() {
  GameObject& self = gameObject();
  Transform* parent = self.transform().parent();
  World::Current().Remove(parent ? parent->gameObject() : self);
}

void Store::WatchVideo() {
  Variables::_rewardedAdType = Variables::RewardedType::coins;
  AdsManager::Instance()->ShowRewardedVideo();
}

void Store::ShowEffect() {
  if (CoinsCounter* counter = CoinsCounter::Instance.Get()) counter->SetCoinsWithEffect();
  GameObject* camera = World::Current().FindWithTag(Tags::mainCamera);
  Transform* rig = camera ? camera->transform().parent() : nullptr;
  if (!rig || rig->children().size() < 3) return;
  GameObject& effect = rig->children()[2]->gameObject();
  // Switched off first, so that switching it on is a real change even when the effect is already
  // active.
  effect.SetActive(false);
  effect.SetActive(true);
}

void Store::ShowHud() {
  Time::SetTimeScale(1.f);
}

}  // namespace bf::game
