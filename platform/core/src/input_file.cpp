#include "bf/core/input_file.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bf {

bool InputFileMissing(const std::string& path) {
  struct stat st {};
  // ENOTDIR: a file stands where a folder of the path should be, so nothing is at the path itself.
  return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

Expected<std::string> ReadInputFile(const std::string& path, std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO with no writer returns at once; the type is checked on what
  // was opened, not on a name that could change in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Unexpected(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Unexpected(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
  if (!S_ISREG(st.st_mode)) return Unexpected(fmt::format("{} is not a regular file", path));
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return Unexpected(fmt::format("{} is larger than {} bytes", path, maxBytes));
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  // One byte beyond the size seen: a file that grows while it is read is still held to the limit.
  while (true) {
    if (got == text.size()) {
      if (text.size() > maxBytes) return Unexpected(fmt::format("{} is larger than {} bytes", path, maxBytes));
      text.resize(text.size() + 4096);
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Unexpected(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  if (text.size() > maxBytes) return Unexpected(fmt::format("{} is larger than {} bytes", path, maxBytes));
  return text;
}

}  // namespace bf
