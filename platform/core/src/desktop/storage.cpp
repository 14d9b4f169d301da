#include "bf/core/storage.h"

#include "bf/core/data_folder_lock.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace bf::storage {

Expected<void> WriteFileAtomically(const std::string& path, std::string_view text) {
  // One temporary per process: two games on one folder never write into the same one.
  const std::string tmp = TemporaryFileFor(path);
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return Unexpected(fmt::format("{}: {}", tmp, std::strerror(errno)));
  // fsync before the rename: a crash after it must find the new bytes, not an empty file.
  const bool wrote = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                     fsync(fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(tmp.c_str());
    return Unexpected(fmt::format("{}: {}", path, std::strerror(error)));
  }
  return {};
}

void WhenDurable(std::function<void()> done) {
  if (done) done();
}

}  // namespace bf::storage
