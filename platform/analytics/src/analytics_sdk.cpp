/*
 * Writes analytics events to a local file, one JSON object per line. Each event call opens a
 * session if none is running, builds its own fields and hands them to Append, which adds the
 * session id, time and sequence number. The counters and the session flag live in the program
 * session's State, while the session id is a static of this process, so it outlasts both
 * EndSession and Reset.
 */
#include "bf/analytics/analytics_sdk.h"

#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/random.h"
#include "bf/core/time.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

namespace bf {
namespace {

// Made on first use and then kept: a seed set after that no longer changes the id.
std::string& SessionId() {
  static std::string id;
  if (id.empty()) {
    // Derived from the run's seed so that a headless run with a seed writes the same log.
    std::mt19937_64 gen(Random::Seed() ^ 0x9e3779b97f4a7c15ULL);
    id = fmt::format("{:016x}", gen());
  }
  return id;
}

// The number is taken before the file is opened, so an event that cannot be written leaves a gap:
// if the second of three fails, the log shows seq 1 and 3.
void Append(nlohmann::json event, long& sequence) {
  event["session_id"] = SessionId();
  // Rounded to milliseconds: 12.34567 becomes 12.346.
  event["t"] = std::round(Time::realtimeSinceStartup() * 1000.0) / 1000.0;
  event["seq"] = ++sequence;
  if (!Application::EnsurePersistentDataPath()) return;
  const std::string path = AnalyticsSdk::logPath();
  // Append mode keeps the lines of earlier runs. The file is opened and closed for each event, so
  // no handle stays open between them.
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    log::Warning("analytics: cannot append to {}", path);
    return;
  }
  // Event texts come from data and the program: a byte that is not UTF-8 is replaced, never thrown on.
  const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

}  // namespace

// Checks the id in one pass, counting parts and the length of the current one. "Menu::Play" fails
// at the second colon, where the part is empty; a fifth colon would start a sixth part and fails;
// "Menu:" and an empty id fail at the end, with a last part of length 0.
bool AnalyticsSdk::IsValidDesignEventId(const std::string& eventId) {
  int parts = 1;
  size_t partLength = 0;
  for (const char ch : eventId) {
    // std::isalnum is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    const auto c = static_cast<unsigned char>(ch);
    if (c == ':') {
      if (partLength == 0 || ++parts > 5) return false;
      partLength = 0;
      continue;
    }
    const bool allowed = std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' ||
                         c == ')' || c == '!' || c == '?';
    if (!allowed || ++partLength > 64) return false;
  }
  return partLength > 0;
}

void AnalyticsSdk::StartSessionIfNeeded() {
  if (S().sessionStarted) return;
  S().sessionStarted = true;
  S().sessionStart = Time::realtimeSinceStartup();
  Append({{"category", "user"}, {"event_id", "session_start"}}, S().sequence);
}

void AnalyticsSdk::EndSession() {
  if (!S().sessionStarted) return;
  const double length = Time::realtimeSinceStartup() - S().sessionStart;
  Append({{"category", "session_end"},
          {"event_id", "session_end"},
          {"length", std::round(length * 1000.0) / 1000.0}},
         S().sequence);
  // Only the flag is cleared: a later event opens a new session under the same id, and seq counts
  // on.
  S().sessionStarted = false;
}

std::string AnalyticsSdk::logPath() {
  return Application::persistentDataPath() + "/analytics.jsonl";
}

void AnalyticsSdk::Initialize() {
  S().initialized = true;
  StartSessionIfNeeded();
}

void AnalyticsSdk::NewDesignEvent(const std::string& eventId) {
  if (!IsValidDesignEventId(eventId)) {
    log::Warning(
        "analytics: design event id '{}' is not valid (1 to 5 parts split by ':', each 1 to 64 of "
        "letters, digits, space and -_.()!?): dropped",
        eventId);
    return;
  }
  // Comes after the check, so a dropped event does not open a session.
  StartSessionIfNeeded();
  Append({{"category", "design"}, {"event_id", eventId}}, S().sequence);
}

void AnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                                       const std::string& p3, int score) {
  StartSessionIfNeeded();
  std::string id = p1;
  // Empty levels are left out of the id but stay in the progression array: "World1", "" and "Boss"
  // give "World1:Boss" and three entries.
  for (const std::string* p : {&p2, &p3})
    if (!p->empty()) id += ":" + *p;
  Append({{"category", "progression"},
          {"event_id", id},
          {"status", static_cast<int>(status)},
          {"progression", {p1, p2, p3}},
          {"score", score}},
         S().sequence);
}

void AnalyticsSdk::NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) {
  StartSessionIfNeeded();
  // A sink of "coins" for the item "hat" of type "shop" gets the id "Sink:coins:shop:hat".
  Append({{"category", "resource"},
          {"event_id", fmt::format("{}:{}:{}:{}", flow == ResourceFlow::Sink ? "Sink" : "Source", currency,
                                   itemType, itemId)},
          {"flow", static_cast<int>(flow)},
          {"currency", currency},
          {"amount", amount},
          {"item_type", itemType},
          {"item_id", itemId}},
         S().sequence);
}

void AnalyticsSdk::NewBusinessEventGooglePlay(const std::string& currency, int amount,
                                              const std::string& itemType, const std::string& itemId,
                                              const std::string& cartType, const std::string& receipt,
                                              const std::string& signature) {
  StartSessionIfNeeded();
  Append({{"category", "business"},
          {"event_id", fmt::format("{}:{}", itemType, itemId)},
          {"currency", currency},
          {"amount", amount},
          {"cart_type", cartType},
          {"receipt_length", receipt.size()},
          {"signature_length", signature.size()}},
         S().sequence);
}

// The next event opens a new session and seq starts at 1 again. The log file is not touched, so
// the same session id and seq can appear in it twice.
void AnalyticsSdk::Reset() {
  S() = State{};
}

}  // namespace bf
