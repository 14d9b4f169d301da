/*
 * Checks the log's file output by writing through the log functions and reading the text back from
 * disk. The fixture mutes the log and names a folder after the process id, then closes the file
 * and deletes the folder. The open file outlives a single call, so it must be closed between
 * tests.
 */
#include "bf/base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace bf {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("bf-log-test-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier process with the same id. The folder stays absent, so
    // OpenFile has to create it.
    fs::remove_all(folder_);
    log::SetMuted(true);
  }
  void TearDown() override {
    log::CloseFile();
    log::SetMuted(false);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(LogFileTest, KeepsTheLinesWrittenBeforeItOpenedAndEveryLevel) {
  log::Info("before the file: {}", 1);
  const std::string path = log::OpenFile(folder_.string());
  ASSERT_EQ(path, (folder_ / "brindlefrost.log").string());
  log::Info("an information line");
  log::Warning("a warning");
  log::Error("an error");
  // The file is still open here, so the lines must reach it without waiting for CloseFile.
  const std::string text = Read(path);
  const size_t early = text.find("[info] before the file: 1\n");
  ASSERT_NE(early, std::string::npos) << text;
  EXPECT_LT(early, text.find("[info] an information line\n"));
  EXPECT_NE(text.find("[warning] a warning\n"), std::string::npos);
  EXPECT_NE(text.find("[error] an error\n"), std::string::npos);
}

TEST_F(LogFileTest, StopsGrowingAtItsCapAndSaysSo) {
  log::FileOptions options;
  options.maxBytes = 200;
  const std::string path = log::OpenFile(folder_.string(), options);
  for (int i = 0; i < 50; ++i) log::Info("line {} of a long run", i);
  const std::string text = Read(path);
  // The messages alone come to 1040 characters, far over the cap; the extra 100 leave room for the
  // closing notice.
  EXPECT_LE(text.size(), 200u + 100u);
  EXPECT_NE(text.find("line 0 of a long run"), std::string::npos);
  EXPECT_EQ(text.find("line 49 of a long run"), std::string::npos);
  EXPECT_NE(text.find("the log file reached 200 bytes; later lines are not kept"), std::string::npos);
}

TEST_F(LogFileTest, EachRunMovesTheEarlierOnesDownAndDropsTheOldest) {
  log::FileOptions options;
  // The current file counts as one of the three: after run 4 the files hold runs 4, 3 and 2.
  options.keptRuns = 3;
  for (int run = 1; run <= 4; ++run) {
    log::OpenFile(folder_.string(), options);
    log::Info("run {}", run);
    log::CloseFile();
  }
  EXPECT_NE(Read(folder_ / "brindlefrost.log").find("run 4"), std::string::npos);
  EXPECT_NE(Read(folder_ / "brindlefrost.1.log").find("run 3"), std::string::npos);
  EXPECT_NE(Read(folder_ / "brindlefrost.2.log").find("run 2"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "brindlefrost.3.log"));
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeLeavesTheTerminalOnly) {
  // No directory can be made below a regular file, which forces the failure.
  std::ofstream(folder_.string() + "-file") << "a file where the folder should be";
  log::Capture capture;
  EXPECT_EQ(log::OpenFile(folder_.string() + "-file/logs"), "");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot create the log folder"));
  // It lies beside folder_, not inside it, so TearDown would leave it behind.
  fs::remove(folder_.string() + "-file");
}

}  // namespace
}  // namespace bf
