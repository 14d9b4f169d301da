// The analytics stand-in accepts design-event ids as the service does, drops the others with one
// log line, and brackets a session with its start and its end (with the session's length).
#include "bf/analytics/analytics_sdk.h"
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace bf {
namespace {

// Every test starts from reset engine statics, a reset SDK and an empty folder set as the
// persistent data path, so what Lines() reads was written by that test alone.
class Analytics : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineStatics();
    AnalyticsSdk::Reset();
    dir = std::filesystem::temp_directory_path() / "bf-analytics-test";
    std::filesystem::remove_all(dir);
    Application::SetPersistentDataPath(dir.string());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Parses the event file as one JSON object per line, in the order written. A missing file gives
  // an empty list, because the first getline fails; a malformed line makes parse throw, which
  // fails the test.
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::filesystem::path dir;
};

TEST(AnalyticsIds, FollowTheServicesRules) {
  // The limits are tried from both sides: 64 characters pass and 65 fail, five parts pass and six
  // fail. An empty part is refused at the start, in the middle and at the end.
  struct Case {
    std::string id;
    bool valid;
  } cases[] = {
      {"MainMenu:Play", true},      {"GamePlay:LevelComplete:10", true},
      {"LevelSelection", true},     {"a:b:c:d:e", true},
      {"Tapdaq:rAd:Request", true}, {"Odd (but fine)! ok? yes_-.", true},
      {std::string(64, 'x'), true}, {std::string(65, 'x'), false},
      {"a:b:c:d:e:f", false},       {"", false},
      {"MainMenu:", false},         {":Play", false},
      {"Main::Play", false},        {"Main/Menu", false},
      {"Main\nMenu", false},        {"Caf\xc3\xa9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AnalyticsSdk::IsValidDesignEventId(c.id), c.valid) << c.id;
}

TEST_F(Analytics, AnInvalidIdIsDroppedWithOneLineAndTheSessionIsBracketed) {
  std::vector<LogLine> captured;
  {
    log::Capture capture;
    AnalyticsSdk::NewDesignEvent("Main Menu:Play");
    AnalyticsSdk::NewDesignEvent("MainMenu:Play?!:");
    // Moves game time on while the session is open; this is the 2.5 s expected as its length.
    Time::Advance(2.5f);
    AnalyticsSdk::EndSession();
    AnalyticsSdk::EndSession();  // no session any more: nothing
    captured = capture.lines();
  }

  const auto lines = Lines();
  // The start, the one valid event and the end: the dropped id and the second EndSession add no
  // line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event_id"], "session_start");
  EXPECT_EQ(lines[1]["event_id"], "Main Menu:Play");
  EXPECT_EQ(lines[1]["category"], "design");
  EXPECT_EQ(lines[2]["category"], "session_end");
  EXPECT_NEAR(lines[2]["length"].get<double>(), 2.5, 1e-3);
  int dropped = 0;
  // The comparison adds 1 for each log line that names the id, so a repeated warning would give 2.
  for (const LogLine& l : captured) dropped += l.text.find("MainMenu:Play?!:") != std::string::npos;
  EXPECT_EQ(dropped, 1);
}

}  // namespace
}  // namespace bf
