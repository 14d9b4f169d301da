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
#include <string>

namespace bf {

class AnalyticsSdk {
 public:
  enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
  enum class ResourceFlow { Undefined = 0, Source = 1, Sink = 2 };

  static void Initialize();
  static bool initialized() { return initialized_; }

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
  static void Reset();

 private:
  static void StartSessionIfNeeded();
  static inline bool initialized_ = false;
  static inline long sequence_ = 0;
  static inline bool sessionStarted_ = false;
  static inline double sessionStart_ = 0.0;
};

}  // namespace bf
