#include "bf/core/data_folder_lock.h"

#include "bf/core/log.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace bf {

std::string DataFolderLock::Acquire(const std::string& folder) {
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

}  // namespace bf
