// Files a player can change are read only when they are regular files within a size limit: a FIFO
// would block, a device never ends.
#include "bf/base/input_file.h"
#include "bf/core/data_folder_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace bf {
namespace {

namespace fs = std::filesystem;

class InputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bf-input-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    DataFolderLock::Release();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(InputFiles, OnlyARegularFileWithinTheLimitIsRead) {
  std::ofstream(dir / "ten") << "0123456789";
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* error;  // part of the message, or null for a success
  };
  const Case cases[] = {
      {(dir / "ten").string(), nullptr},
      {fifo, "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {dir.string(), "is not a regular file"},
      {(dir / "missing").string(), "No such file"},
  };
  for (const Case& c : cases) {
    const Expected<std::string> text = ReadInputFile(c.path, 10);
    ASSERT_EQ(text.has_value(), c.error == nullptr) << c.path;
    if (text) {
      EXPECT_EQ(*text, "0123456789");
    } else {
      EXPECT_NE(text.error().find(c.error), std::string::npos) << text.error();
      EXPECT_NE(text.error().find(c.path), std::string::npos) << "the message names the file";
    }
  }
  const Expected<std::string> tooLarge = ReadInputFile((dir / "ten").string(), 9);
  ASSERT_FALSE(tooLarge);
  EXPECT_NE(tooLarge.error().find("larger than 9 bytes"), std::string::npos) << tooLarge.error();
  EXPECT_TRUE(InputFileMissing((dir / "missing").string()));
  EXPECT_FALSE(InputFileMissing(fifo));
}

TEST_F(InputFiles, ASecondHolderOfTheDataFolderIsRefusedItsWrites) {
  // Another game: the lock is taken through an open file description of its own.
  const int other = ::open((dir / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  const std::string refusal = DataFolderLock::Acquire(dir.string());
  EXPECT_NE(refusal.find(dir.string()), std::string::npos) << refusal;
  EXPECT_EQ(DataFolderLock::writeRefusal(), refusal);
  EXPECT_FALSE(DataFolderLock::held());
  ::close(other);  // the other game ends
  EXPECT_EQ(DataFolderLock::Acquire(dir.string()), "");
  EXPECT_TRUE(DataFolderLock::held());
  const int third = ::open((dir / ".lock").c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_NE(::flock(third, LOCK_EX | LOCK_NB), 0) << "this process now keeps others out";
  ::close(third);
  // A folder that cannot be made has no lock, and its writes fail on their own.
  std::ofstream(dir / "a-file") << "";
  EXPECT_EQ(DataFolderLock::Acquire((dir / "a-file" / "data").string()), "");
}

}  // namespace
}  // namespace bf
