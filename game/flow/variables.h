#pragma once
// Static state about the rewarded video being shown.
namespace bf::game {

struct Variables {
  enum class RewardedType { coins = 0, levelUnlcok = 1, revive = 2 };
  static inline RewardedType _rewardedAdType = RewardedType::coins;
};

}  // namespace bf::game
