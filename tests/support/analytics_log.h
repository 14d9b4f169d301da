#pragma once
// The test side of the analytics stand-in: the design-event names it wrote to a data folder's
// analytics.jsonl, in the order they were logged (the session start and end lines are the service's own). The
// end-to-end scripts read the same file with tests/support/analytics_log.py.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bf::test {

inline std::vector<std::string> ReadAnalyticsEvents(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "analytics.jsonl");
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    // A line that is not an event record is a fault of the writer: let the test see it.
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (record.is_object() && record.value("category", "") != "design") continue;
    events.push_back(record.is_object() && record.contains("event_id") && record["event_id"].is_string()
                         ? record["event_id"].get<std::string>()
                         : "<unreadable analytics line: " + line + ">");
  }
  return events;
}

}  // namespace bf::test
