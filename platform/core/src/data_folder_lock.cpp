/*
 * Keeps two processes from using one data folder at the same time and cleans up temporary files
 * left by processes that have ended. The lock is an flock on a ".lock" file and lasts as long as
 * fd_ stays open; the file itself remains and means nothing by its presence.
 */
#include "bf/core/data_folder_lock.h"

#include "bf/base/log.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace bf {

// Returns a text only when the folder is locked elsewhere. Empty means either locked or, after a
// logged failure, running without a lock.
std::string DataFolderLock::Acquire(const std::string& folder) {
  // An flock belongs to the opened file, so a lock still held from an earlier call would refuse
  // the new one.
  Release();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string lockFile = (std::filesystem::path(folder) / ".lock").string();
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::Info("no lock on the data folder {}: {}", folder, std::strerror(errno));
    return {};
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may change errno.
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
      log::Info("no lock on the data folder {}: {}", folder, std::strerror(error));
      return {};
    }
    refusal_ = fmt::format(
        "another Brindlefrost is running on the data folder {}: this one plays without saving", folder);
    log::Warning("{}", refusal_);
    return refusal_;
  }
  fd_ = fd;
  return {};
}

void DataFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  refusal_.clear();
}

std::string TemporaryFileFor(const std::string& file) {
  // The process id keeps two processes from writing to the same temporary file: "save.tmp-42" for
  // "save" in process 42.
  return fmt::format("{}.tmp-{}", file, ::getpid());
}

std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& file) {
  namespace fs = std::filesystem;
  std::vector<std::string> removed;
  const fs::path target(file);
  const std::string prefix = target.filename().string() + ".tmp";
  std::error_code ec;
  for (const auto& entry :
       fs::directory_iterator(target.has_parent_path() ? target.parent_path() : ".", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
    if (name != prefix) {
      const std::string_view digits = std::string_view(name).substr(prefix.size());
      long pid = 0;
      auto [end, error] = std::from_chars(digits.data() + 1, digits.data() + digits.size(), pid);
      // Only a dash and a positive number pass, so "save.tmp-12x" is kept. Zero and negative
      // values must not reach kill, where they address process groups.
      if (digits.front() != '-' || error != std::errc() || end != digits.data() + digits.size() || pid <= 0)
        continue;
      // Signal 0 sends nothing and only tests for the process; any error but ESRCH may mean it is
      // alive. A file with our own id is removed, so call this before writing one.
      if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    }
    if (fs::remove(entry.path(), ec)) removed.push_back(entry.path().string());
  }
  return removed;
}

}  // namespace bf
