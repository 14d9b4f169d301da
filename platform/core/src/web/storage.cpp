// The page's storage: the data folder is an IndexedDB-backed file system mounted by the page before
// main runs (apps/brindlefrost/web/pre.js). Files are written in memory, then copied to IndexedDB by an
// asynchronous sync whose one transaction replaces the old file with the whole new one, so a tab
// closed mid-write keeps the old save.
#include "bf/core/storage.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

extern "C" {
// library_core.js: the page queues syncs so that one runs at a time, and calls back once all are done.
void bf_storage_sync();
void bf_storage_notify_when_synced();
}

namespace {

std::vector<std::function<void()>>& Waiting() {
  static std::vector<std::function<void()>> waiting;
  return waiting;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bf_storage_durable() {
  std::vector<std::function<void()>> ready = std::exchange(Waiting(), {});
  for (auto& done : ready) done();
}

namespace bf::storage {

Expected<void> WriteFileAtomically(const std::string& path, std::string_view text) {
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return Unexpected(fmt::format("{}: {}", tmp, std::strerror(errno)));
  const bool wrote = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(tmp.c_str());
    return Unexpected(fmt::format("{}: {}", path, std::strerror(error)));
  }
  bf_storage_sync();
  return {};
}

void WhenDurable(std::function<void()> done) {
  if (!done) return;
  Waiting().push_back(std::move(done));
  bf_storage_notify_when_synced();
}

}  // namespace bf::storage
