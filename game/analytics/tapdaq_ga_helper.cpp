/*
 * Turns an ad-flow step into an analytics event by using the enum's number as an index into a
 * table of names, then hands the name to GAManager. A step without a name yields an empty string,
 * which Log drops.
 */
#include "analytics/tapdaq_ga_helper.h"

#include "analytics/ga_manager.h"
#include "bf/base/log.h"

#include <array>
#include <string_view>

namespace bf::game {
namespace {
// Entries must stand in the order of TapdaqGAEvents: a value inserted there without a name here
// shifts the later events onto wrong names. The 34 entries cover 0 (CPCategoryShow_D) to 33
// (CPOverallClose), so AdClicked, 34, is the first without one.
constexpr std::array<std::string_view, 34> kNames = {
    "Tapdaq:Category:Show_D",     "Tapdaq:Overall:Show_D",    "Tapdaq:Init",
    "Tapdaq:Initialized",         "Tapdaq:iAd:Request",       "Tapdaq:vAd:Request",
    "Tapdaq:rAd:Request",         "Tapdaq:iAd:Loaded",        "Tapdaq:vAd:Loaded",
    "Tapdaq:rAd:Loaded",          "Tapdaq:iAd:ShowCall",      "Tapdaq:vAd:ShowCall",
    "Tapdaq:rAd:ShowCall",        "Tapdaq:iAd:WillDisplay",   "Tapdaq:vAd:WillDisplay",
    "Tapdaq:rAd:WillDisplay",     "Tapdaq:iAd:Displayed",     "Tapdaq:vAd:Displayed",
    "Tapdaq:rAd:Displayed",       "Tapdaq:iAd:NoInventory",   "Tapdaq:vAd:NoInventory",
    "Tapdaq:rAd:NoInventory",     "Tapdaq:Overall:Request",   "Tapdaq:Category:Request",
    "Tapdaq:Overall:Loaded",      "Tapdaq:Category:Loaded",   "Tapdaq:Category:NoInventory",
    "Tapdaq:Overall:NoInventory", "Tapdaq:Category:ShowCall", "Tapdaq:Overall:ShowCall",
    "Tapdaq:Category:Click",      "Tapdaq:Category:Close",    "Tapdaq:Overall:Click",
    "Tapdaq:Overall:Close"};
}  // namespace

std::string TapdaqGAHelper::EventName(TapdaqGAEvents e) {
  const int i = static_cast<int>(e);
  if (i < 0 || i >= static_cast<int>(kNames.size())) return {};
  return std::string(kNames[static_cast<size_t>(i)]);
}

void TapdaqGAHelper::Log(TapdaqGAEvents EventArg) {
  const std::string name = EventName(EventArg);
  if (!name.empty()) LogGAEvent(name);
}

void TapdaqGAHelper::LogGAEvent(const std::string& EventType) {
  GAManager::Instance()->LogDesignEvent(EventType);
}

void TapdaqGAHelper::doLog(const std::string& LogText) {
  log::Info("{}", LogText);
}

}  // namespace bf::game
