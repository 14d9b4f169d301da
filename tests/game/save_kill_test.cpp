// A process killed at any moment while it saves leaves a whole save file: the old version or the new.
#include "bf/base/log.h"
#include "bf/prefs/preferences_store.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

extern char** environ;

namespace bf {
namespace {

namespace fs = std::filesystem;

TEST(SaveKill, AKilledSaverLeavesAWholeFile) {
  const fs::path dir = fs::temp_directory_path() / ("bf-save-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "PlayerPrefs.txt").string();
  std::mt19937 rng(20261224);
  int last = 0, grew = 0;
  for (int round = 0; round < 30; ++round) {
    pid_t child = 0;
    char* args[] = {const_cast<char*>(BF_SAVE_LOOP), const_cast<char*>(path.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&child, BF_SAVE_LOOP, nullptr, nullptr, args, environ), 0);
    // Once the child has written a new version (its start-up time varies with the machine's load), the
    // kill comes at a random moment of its loop: mid-write, before the rename, between two saves.
    std::error_code ec;
    const auto before = fs::last_write_time(path, ec);
    for (int waited = 0; waited < 5000; ++waited) {
      std::error_code now;
      const auto written = fs::last_write_time(path, now);
      if (!now && (ec || written != before)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    log::Capture capture;
    PreferencesStore store(path);
    EXPECT_FALSE(store.damaged()) << "round " << round << ": the file parses whole";
    EXPECT_FALSE(fs::exists(path + ".tmp-" + std::to_string(child)))
        << "a leftover temporary is removed on opening";
    const int counter = store.GetInt("counter", -1);
    EXPECT_EQ(store.GetInt("check", -1), counter * 7 + 3) << "round " << round << ": one version, not a mix";
    EXPECT_EQ(store.GetString("pad", "").size(), static_cast<size_t>(200000 + counter % 5000))
        << "round " << round;
    EXPECT_GE(counter, last) << "no save goes back in time";
    grew += counter > last;
    last = counter;
  }
  EXPECT_GT(grew, 20) << "the child saved between kills often enough for the test to mean something";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bf
