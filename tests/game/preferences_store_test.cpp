/*
 * Exercises the preferences store against real files: the text it writes, how it parses damaged
 * text, and what it leaves on disk when a write fails or replaces a damaged save. Most tests put
 * raw bytes at the fixture's path, open a store on them, change values, flush, and compare the
 * bytes on disk. The raw text has to be written before the store is constructed, because opening
 * is when the file is read and stale temporaries are removed. Log captures likewise start before
 * the action whose warnings they count.
 */
#include "bf/prefs/preferences_store.h"
#include "bf/base/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bf {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named by the seed and the test's name, with the save path
// inside it. No save exists until a test writes one.
class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("bf-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown, so leftovers are cleared here too.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "PlayerPrefs.txt").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Reads in binary so comparisons are exact to the byte. A missing file gives an empty string
  // rather than an error.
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
  // Entries keep the order in which they were set. Fields are joined by " : " and entries by " ;
  // ", so a colon or semicolon inside a key or value gets a backslash: "a : b ; c" becomes "a \: b
  // \; c".
  EXPECT_EQ(
      Read(),
      "totalCoins : 50 : System.Int32 ; isSound : True : System.Boolean ; we\\:ird\\;key : a \\: b \\; c : "
      "System.String ; f : 0.5 : System.Single");
  PreferencesStore again(path);
  EXPECT_EQ(again.GetString("we:ird;key", ""), "a : b ; c");
  EXPECT_EQ(again.GetInt("totalCoins", 0), 50);
  EXPECT_TRUE(again.GetBool("isSound", false));
  EXPECT_FLOAT_EQ(again.GetFloat("f", 0), 0.5f);
  // This check must precede the read of the missing key, since that read itself adds an entry and
  // marks the table changed.
  EXPECT_FALSE(again.changed()) << "reading stored keys does not mark the table changed";
  EXPECT_EQ(again.GetInt("missing", 9), 9);
  EXPECT_TRUE(again.changed()) << "a missing key is added with its default";
}

// One damaged text with the keys that must survive, in file order, and the exact number of
// warnings.
struct DamagedCase {
  const char* what;
  const char* text;
  std::vector<std::string> keptKeys;
  size_t warnings;
};

TEST(PrefsParse, DamagedEntriesAreSkippedAndTheRestKept) {
  // A warning does not always mean a lost entry: extra fields warn but keep the key, while a
  // trailing line end is accepted silently. The garbage case warns twice because its semicolon
  // splits it into two entries.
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
  // The values run downwards so that keeping the first (2) can't be confused with keeping the last
  // or the smallest.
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
  // Reading with the right type afterwards shows that the default 4 was only returned, not stored
  // over the boolean.
  EXPECT_TRUE(s.GetBool("a", false));
}

TEST_F(PrefsFile, AFailedWriteLeavesTheOldFileWhole) {
  Write("a : 1 : System.Int32");
  PreferencesStore s(path);
  s.SetInt("a", 2);
  // A folder where the temporary file would go makes the write fail before the rename.
  fs::create_directories(s.temporaryPath());
  log::Capture capture;
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(Read(), "a : 1 : System.Int32");
  EXPECT_EQ(s.GetInt("a", 0), 2) << "the table keeps the new value";
  // With the obstacle gone, the same store flushes again without another SetInt, so the failed
  // write must have left the change pending.
  fs::remove_all(s.temporaryPath());
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(Read(), "a : 2 : System.Int32");
  EXPECT_FALSE(fs::exists(s.temporaryPath()));
}

TEST_F(PrefsFile, TheFirstRewriteOfADamagedFileKeepsItBesideTheNewOne) {
  struct Case {
    const char* what;
    std::string text;
    const char* askedAsInt = nullptr;  // a key read as an integer before the write, if any
  };
  // The garbage text needs its explicit length of 15: built from the bare literal, the string
  // would stop at the first zero byte, after four characters.
  const Case cases[] = {
      {"unreadable entries",
       "totalCoins : 99999999999 : System.Int32 ; isMusic : yes : System.Boolean ; "
       "kept : 3 : System.Int32 ; odd : 1 : System.Decimal"},
      {"binary garbage", std::string("\x7f\x45\x4c\x46\x00\x01 ; \xff\xfe : \x00", 15)},
      // Readable, but of another type than the game asks for: the write replaces it.
      {"a wrong-typed entry", "totalCoins : 1.5 : System.Single ; kept : 3 : System.Int32", "totalCoins"},
  };
  // SetUp runs once for the whole test, so each case empties the folder itself. Otherwise the
  // copies of earlier cases would be counted too.
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(c.text);
    log::Capture capture;
    PreferencesStore s(path);
    // This case starts out undamaged, as all its entries parse. It counts as damaged only once the
    // game has asked for the key as an integer and set it, because the write then loses the stored
    // 1.5.
    if (c.askedAsInt) {
      EXPECT_FALSE(s.damaged()) << c.what << ": every entry reads";
      EXPECT_EQ(s.GetInt(c.askedAsInt, 50), 50) << c.what;
      s.SetInt(c.askedAsInt, 50);
    }
    EXPECT_TRUE(s.damaged()) << c.what;
    s.SetBool("isSound", false);
    ASSERT_TRUE(s.Flush()) << c.what;
    ASSERT_FALSE(s.damagedCopy().empty()) << c.what;
    EXPECT_EQ(fs::path(s.damagedCopy()).parent_path(), dir) << "the copy sits beside the save";
    EXPECT_EQ(fs::path(s.damagedCopy()).filename().string().rfind("PlayerPrefs.txt.damaged-", 0), 0u)
        << c.what;
    std::ifstream in(s.damagedCopy(), std::ios::binary);
    std::stringstream copy;
    copy << in.rdbuf();
    EXPECT_EQ(copy.str(), c.text) << c.what << ": the copy holds the file byte for byte";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, s.damagedCopy())) << "the log names the copy";
    PreferencesStore reread(path);
    EXPECT_FALSE(reread.damaged()) << c.what << ": the new save is whole";
    EXPECT_FALSE(reread.GetBool("isSound", true));
    // Later writes replace the save only: the copy is made once.
    s.SetBool("isSound", true);
    ASSERT_TRUE(s.Flush());
    // Each matching file name adds one, so a second copy made by the later flush would show as 2.
    size_t copies = 0;
    for (const auto& e : fs::directory_iterator(dir))
      copies += e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(copies, 1u) << c.what;
  }
}

TEST_F(PrefsFile, ACleanSaveIsRewrittenWithoutACopy) {
  Write("a : 1 : System.Int32");
  PreferencesStore s(path);
  EXPECT_FALSE(s.damaged());
  s.SetInt("a", 2);
  s.SetString("b", "x;y");
  // Setting the key a second time changes its value in place: one entry for it remains, still
  // ahead of the newer key.
  s.SetInt("a", 3);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(Read(), "a : 3 : System.Int32 ; b : x\\;y : System.String") << "a changed entry is written anew";
  EXPECT_TRUE(s.damagedCopy().empty());
  // The save is the folder's one entry, so neither a copy nor a temporary file was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The stamp uses local time, so the zone is pinned to UTC and tzset makes the C library take it
// up. The given time is 34245 seconds past midnight, which reads 093045.
TEST(PrefsNames, TheDamagedCopyIsNamedByTheLocalTime) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  EXPECT_EQ(PreferencesStore::DamagedCopyName("/d/PlayerPrefs.txt", 1798104645),
            "/d/PlayerPrefs.txt.damaged-20261224-093045");
}

TEST_F(PrefsFile, AStaleTemporaryFileIsRemovedWhenTheStoreOpens) {
  Write("a : 1 : System.Int32");
  // The old name and a killed process's; the parent process still runs, so its write may be under way.
  const std::string stale[] = {path + ".tmp", path + ".tmp-999999999"};
  const std::string live = path + ".tmp-" + std::to_string(::getppid());
  for (const auto& f : stale) std::ofstream(f) << "a : 2 : Sys";
  std::ofstream(live) << "a : 3 : Sys";
  {
    // A store given a reason for refusal leaves the folder alone: it removes no temporaries, its
    // Flush fails, and the reason comes back as the write error.
    PreferencesStore refused(path, "another game owns the folder");
    for (const auto& f : stale) EXPECT_TRUE(fs::exists(f)) << "only the folder's owner tidies it";
    refused.SetInt("a", 4);
    EXPECT_FALSE(refused.Flush());
    EXPECT_EQ(refused.writeError(), "another game owns the folder");
  }
  PreferencesStore s(path);
  for (const auto& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::exists(live));
  // The value is the save's own 1, not the 2 or 3 held in the temporaries.
  EXPECT_EQ(s.GetInt("a", 0), 1);
}

// Opening a FIFO for reading waits for a writer, so a store that simply opened the path would hang
// the test instead of failing it.
TEST_F(PrefsFile, ASaveThatIsNotARegularFileIsNeverRead) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  log::Capture capture;
  PreferencesStore s(path);  // would block on the FIFO's open
  EXPECT_EQ(s.size(), 0u);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a regular file"));
  s.SetInt("a", 1);
  EXPECT_TRUE(s.Flush()) << "a FIFO holds nothing to keep: the save takes its place";
  EXPECT_EQ(Read(), "a : 1 : System.Int32");
}

TEST_F(PrefsFile, AnUnwritableSaveIsReportedUntilAWriteSucceeds) {
  // A folder where the save file belongs, and a file where the folder belongs.
  const std::string blocked[] = {path, (dir / "file" / "PlayerPrefs.txt").string()};
  fs::create_directories(path);
  std::ofstream(dir / "file") << "not a folder";
  for (const auto& target : blocked) {
    log::Capture capture;
    PreferencesStore s(target);
    s.SetInt("a", 1);
    EXPECT_FALSE(s.Flush()) << target;
    EXPECT_NE(s.writeError().find(fs::path(target).filename().string()), std::string::npos) << s.writeError();
    EXPECT_FALSE(s.Flush());
    // The capture spans the opening and both failed flushes, and exactly one warning may come from
    // all of them.
    EXPECT_EQ(std::count_if(capture.lines().begin(), capture.lines().end(),
                            [](const LogLine& l) { return l.level == LogLevel::Warning; }),
              1)
        << "the same failure is logged once";
  }
  // The same store fails, then succeeds once the folder is out of the way, and success clears the
  // earlier error.
  PreferencesStore s(path);
  s.SetInt("a", 1);
  EXPECT_FALSE(s.Flush());
  fs::remove_all(path);
  ASSERT_TRUE(s.Flush()) << "a later write tries again";
  EXPECT_TRUE(s.writeError().empty());
}

}  // namespace
}  // namespace bf
