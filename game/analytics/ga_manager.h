#pragma once
// The game's door to the analytics service: one operation per event family. Nothing is sent in
// the alternative-store build (UserPrefs::isAmazonBuild).
#include "flow/singleton_base.h"

#include <string>

namespace bf::game {

class GAManager : public SingeltonBase<GAManager> {
 public:
  enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
  static inline const std::string cartType = "Shop";

  void LogDesignEvent(const std::string& eventName);
  void LogProgressionEvent(ProgressionStatus status, const std::string& world, const std::string& point,
                           const std::string& phase, int prize);
  void LogResourceEvent(bool isSink, const std::string& currencyType, float amount,
                        const std::string& eventName, const std::string& itemId);
  void LogBusinessEvent(int amount, const std::string& itemType, const std::string& itemId,
                        const std::string& receipt, const std::string& signature);
  // Error events are not sent.
  void LogErrorEvent(const std::string& error);
};

// Initialises the analytics service when it is created.
class GameAnalyticsInit : public Component {
 public:
  void OnCreate() override;
};

}  // namespace bf::game
