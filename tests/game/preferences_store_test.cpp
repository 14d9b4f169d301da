#include "bf/core/log.h"
#include "bf/prefs/preferences_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bf {
namespace {

namespace fs = std::filesystem;

class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bf-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                      "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "PlayerPrefs.txt").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string Read() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir;
  std::string path;
};

TEST_F(PrefsFile, WritesTheOneLineFormatWithEscapes) {
  PreferencesStore s(path);
  s.SetInt("totalCoins", 50);
  s.SetBool("isSound", true);
  s.SetString("we:ird;key", "a : b ; c");
  s.SetFloat("f", 0.5f);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(Read(),
            "totalCoins : 50 : System.Int32 ; isSound : True : System.Boolean ; we\\:ird\\;key : a \\: b \\; c : "
            "System.String ; f : 0.5 : System.Single");
  PreferencesStore again(path);
  EXPECT_EQ(again.GetString("we:ird;key", ""), "a : b ; c");
  EXPECT_EQ(again.GetInt("totalCoins", 0), 50);
  EXPECT_TRUE(again.GetBool("isSound", false));
  EXPECT_FLOAT_EQ(again.GetFloat("f", 0), 0.5f);
  EXPECT_FALSE(again.changed()) << "reading stored keys does not mark the table changed";
  EXPECT_EQ(again.GetInt("missing", 9), 9);
  EXPECT_TRUE(again.changed()) << "a missing key is added with its default";
}

struct DamagedCase {
  const char* what;
  const char* text;
  std::vector<std::string> keptKeys;
  size_t warnings;
};

TEST(PrefsParse, DamagedEntriesAreSkippedAndTheRestKept) {
  const DamagedCase cases[] = {
      {"empty file", "", {}, 0},
      {"truncated last entry", "a : 1 : System.Int32 ; b : 2 : Sys", {"a"}, 1},
      {"cut inside the separator", "a : 1 : System.Int32 ; b :", {"a"}, 1},
      {"too few fields", "junk ; a : 1 : System.Int32", {"a"}, 1},
      {"key twice keeps the first", "a : 1 : System.Int32 ; a : 2 : System.Int32", {"a"}, 1},
      {"unknown type", "a : 1 : System.Decimal ; b : True : System.Boolean", {"b"}, 1},
      {"unparsable integer", "a : 1x : System.Int32 ; b : 3 : System.Int32", {"b"}, 1},
      {"integer overflow", "a : 99999999999 : System.Int32", {}, 1},
      {"bad boolean", "a : perhaps : System.Boolean ; b : false : System.Boolean", {"b"}, 1},
      {"extra fields use the first three", "a : 1 : System.Int32 : extra", {"a"}, 1},
      {"trailing line end", "a : 1 : System.Int32\n", {"a"}, 0},
      {"binary garbage", "\x01\x02 ; \xff : \xfe", {}, 2},
  };
  for (const auto& c : cases) {
    auto r = PreferencesStore::Parse(c.text);
    std::vector<std::string> keys;
    for (auto& [k, v] : r.entries) keys.push_back(k);
    EXPECT_EQ(keys, c.keptKeys) << c.what;
    EXPECT_EQ(r.warnings.size(), c.warnings) << c.what;
  }
  auto r = PreferencesStore::Parse("a : 2 : System.Int32 ; a : 1 : System.Int32");
  EXPECT_EQ(std::get<int32_t>(r.entries[0].second), 2);
  EXPECT_EQ(PreferencesStore::Parse("x : 1 : Sys").warnings[0], "Unsupported type: Sys");
}

TEST_F(PrefsFile, TypeMismatchReturnsTheDefaultAndKeepsTheStoredValue) {
  Write("a : True : System.Boolean");
  log::Capture capture;
  PreferencesStore s(path);
  EXPECT_EQ(s.GetInt("a", 4), 4);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'a' holds a System.Boolean"));
  EXPECT_TRUE(s.GetBool("a", false));
}

TEST_F(PrefsFile, AFailedWriteLeavesTheOldFileWhole) {
  Write("a : 1 : System.Int32");
  PreferencesStore s(path);
  s.SetInt("a", 2);
  // A folder where the temporary file would go makes the write fail before the rename.
  fs::create_directories(path + ".tmp");
  log::Capture capture;
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(Read(), "a : 1 : System.Int32");
  EXPECT_EQ(s.GetInt("a", 0), 2) << "the table keeps the new value";
  fs::remove_all(path + ".tmp");
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(Read(), "a : 2 : System.Int32");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

}  // namespace
}  // namespace bf
