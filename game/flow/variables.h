#pragma once
// What the rewarded video being shown is for, kept by the session.
#include "bf/core/session.h"

namespace bf::game {

struct Variables {
  enum class RewardedType { coins = 0, levelUnlcok = 1, revive = 2 };
  struct Choice {
    RewardedType _rewardedAdType = RewardedType::coins;
  };
  static inline RewardedType& _rewardedAdType = Session::Get<Choice>()._rewardedAdType;
};

}  // namespace bf::game
