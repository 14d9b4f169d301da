// The ad settings file: keys read over the defaults, and bad values named by file, line and key.
#include "bf/ads/ad_network_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bf {
namespace {

std::string Write(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("bf-ads-" + name + ".yaml");
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the path is returned.
  std::ofstream(path) << text;
  return path.string();
}

TEST(AdConfig, KeysPresentReplaceTheirDefaultsOnly) {
  AdNetworkConfig c;
  c.appId = "kept";
  const std::string path = Write("overlay", "fillRate: 0\nloadSeconds: 3.5\n");
  EXPECT_EQ(ReadAdNetworkConfig(path, c), "");
  // Zero is a value like any other here and must not be taken for an absent key.
  EXPECT_EQ(c.fillRate, 0.f);
  EXPECT_EQ(c.loadSeconds, 3.5f);
  EXPECT_EQ(c.appId, "kept");
  EXPECT_EQ(c.rewardedSeconds, 5.f);
}

TEST(AdConfig, BadFilesAreNamedAndChangeNothing) {
  struct Case {
    const char* text;
    const char* wanted;
  } cases[] = {
      {"fillRate: 0.5\nfillRate2: 1\n", ":2: fillRate2: unknown key"},
      {"errorRate: 2\n", ":1: errorRate: 2 is out of range (0 to 1)"},
      {"loadSeconds: soon\n", ":1: loadSeconds: expected a number"},
      {"[1, 2\n", "not valid YAML"},
  };
  // The counter gives each case a file of its own, so the path searched for in the error belongs
  // to that case.
  int n = 0;
  for (const Case& k : cases) {
    AdNetworkConfig c;
    const std::string path = Write("bad" + std::to_string(n++), k.text);
    const std::string error = ReadAdNetworkConfig(path, c);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(k.wanted), std::string::npos) << error;
    EXPECT_EQ(c.fillRate, 1.f) << "a bad file leaves the settings as they were";
  }
  AdNetworkConfig c;
  EXPECT_NE(ReadAdNetworkConfig("/nonexistent/ads.yaml", c), "");
}

}  // namespace
}  // namespace bf
