#include "bf/core/application.h"

#include "bf/core/log.h"
#include "bf/core/random.h"
#include "bf/core/time.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace bf {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void Application::Quit(int exitCode) {
  if (!quit_) exitCode_ = exitCode;
  quit_ = true;
}

bool Application::EnsurePersistentDataPath() {
  if (dataPath_.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(dataPath_, ec);
  if (ec) {
    log::Error("cannot create the data folder {}: {}", dataPath_, ec.message());
    return false;
  }
  return true;
}

void Application::OpenURL(const std::string& url) {
  if (url.empty()) return;
  log::Info("open link: {}", url);
  if (opener_) opener_(url);
}

int Application::systemMemorySizeMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * size / (1024LL * 1024));
}

void Application::Reset() {
  quit_ = false;
  exitCode_ = 0;
}

void OnEngineReset(std::function<void()> fn) { Resets().push_back(std::move(fn)); }

void ResetEngineStatics() {
  for (auto& fn : Resets()) fn();
  Time::Reset();
  Random::Seed(0x5eedULL);
  Application::Reset();
}

}  // namespace bf
