#pragma once
// Reading a whole file that a player or an asset author can change (a script, the settings, the
// save, a texture). Only a regular file is read: a FIFO would block before the first frame and a
// device such as /dev/zero never ends, so both are refused, as is a file larger than the caller's
// limit. Header-only, so that the facilities that stand alone (rendering) use it too.
#include "bf/base/expected.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

namespace bf {

// True when nothing at all is at `path` (no file, folder, FIFO or device).
inline bool InputFileMissing(const std::string& path) {
  struct stat st {};
  // ENOTDIR: a file stands where a folder of the path should be, so nothing is at the path itself.
  return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The file's bytes, or why it cannot be read ("PATH is not a regular file", "PATH is larger than
// N bytes", or the system's reason), the message naming the path. A missing file is an error too;
// callers for which a missing file is normal ask InputFileMissing first.
inline Expected<std::string> ReadInputFile(const std::string& path, std::size_t maxBytes) {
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
  const auto tooLarge = [&] { return Unexpected(fmt::format("{} is larger than {} bytes", path, maxBytes)); };
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
  // Read to the end rather than to the size seen: a file that grows meanwhile is held to the limit.
  std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t got = 0;
  while (true) {
    if (got > maxBytes) return tooLarge();
    if (got == text.size()) text.resize(text.size() + 4096);
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Unexpected(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

}  // namespace bf
