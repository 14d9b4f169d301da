#pragma once
// Stand-in for the outside analytics service: every event it receives is appended, as one JSON
// object per line, to "analytics.jsonl" in the persistent-data folder. Fields: "category"
// (design, progression, resource, business), "event_id" (the colon-separated name), "session_id",
// "t" (seconds since start-up on the frame clock) and "seq", plus the event's own values.
// Events sent before Initialize are recorded all the same.
// As real analytics SDKs do, it checks design-event ids: one to five parts separated by ':', each
// 1 to 64 characters of letters, digits, spaces and - _ . ( ) ! ?. An invalid id is dropped with
// one log line. A session starts with the first event ({"category": "user", "event_id":
// "session_start"}) and ends with EndSession ("session_end", with its "length" in seconds).
#include "bf/core/session.h"

#include <string>

namespace bf {

class AnalyticsSdk {
 public:
  enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
  enum class ResourceFlow { Undefined = 0, Source = 1, Sink = 2 };

  static void Initialize();
  static bool initialized() { return S().initialized; }

  static void NewDesignEvent(const std::string& eventId);
  // True for a design-event id the service accepts.
  static bool IsValidDesignEventId(const std::string& eventId);
  // Ends the session (at exit): writes its end event with its length. Nothing without a session.
  static void EndSession();
  static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                  const std::string& progression02, const std::string& progression03,
                                  int score);
  static void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId);
  // The receipt and signature are purchase proofs: only their lengths are recorded, never the text.
  static void NewBusinessEventGooglePlay(const std::string& currency, int amount, const std::string& itemType,
                                         const std::string& itemId, const std::string& cartType,
                                         const std::string& receipt, const std::string& signature);

  // Where events go (default: <persistent-data folder>/analytics.jsonl).
  static std::string logPath();
  // Forgets the session's events (a fresh program session does too).
  static void Reset();

 private:
  static void StartSessionIfNeeded();
  struct State {
    bool initialized = false;
    long sequence = 0;
    bool sessionStarted = false;
    double sessionStart = 0.0;
  };
  static State& S() { return Session::Get<State>(); }
};

}  // namespace bf
