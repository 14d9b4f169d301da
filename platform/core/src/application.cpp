/*
 * Keeps process-wide application state: the quit request, window focus, data folder and opened
 * links. Quit only records the request and its code. SetFocused passes changes on to the
 * registered listeners, and ResetEngineStatics runs the callbacks gathered by OnEngineReset before
 * resetting time, random numbers and this state.
 */
#include "bf/core/application.h"

#include "bf/base/log.h"
#include "bf/core/random.h"
#include "bf/core/time.h"

#include <cctype>
#include <cstring>

#include <filesystem>
#include <system_error>
#include <vector>

namespace bf {
namespace {
struct FocusListener {
  int id;
  std::function<void(bool)> fn;
};
std::vector<FocusListener>& FocusListeners() {
  static std::vector<FocusListener> listeners;
  return listeners;
}
// Reset leaves this counter alone, so an id kept from before a reset cannot remove a listener
// added later.
int nextFocusListener = 1;

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void Application::Quit(int exitCode) {
  // The first call decides the exit code: Quit(3) followed by Quit(0) leaves 3.
  if (!quit_) exitCode_ = exitCode;
  quit_ = true;
}

bool Application::EnsurePersistentDataPath() {
  if (dataPath_.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(dataPath_, ec);
  // For a folder that already exists create_directories returns false without an error, so only ec
  // tells failure.
  if (ec) {
    log::Error("cannot create the data folder {}: {}", dataPath_, ec.message());
    return false;
  }
  return true;
}

bool Application::IsOpenableUrl(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '.' && c != '-') return false;
  }
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

void Application::OpenURL(const std::string& url) {
  if (url.empty()) return;
  if (!IsOpenableUrl(url)) {
    log::Warning("open link: refused, not a plain URL: '{}'", url);
    return;
  }
  log::Info("open link: {}", url);
  openedUrls_.push_back(url);
  if (opener_) opener_(url);
}

void Application::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) ++focusLosses_;
  if (focused)
    log::Info("window focus regained");
  else
    log::Info("window focus lost");
  // A copy: a listener may add or remove listeners while it is called.
  const std::vector<FocusListener> listeners = FocusListeners();
  // A listener removed by an earlier one in this round is still called, because the copy holds it.
  for (const FocusListener& l : listeners) l.fn(focused);
}

int Application::AddFocusListener(std::function<void(bool focused)> fn) {
  const int id = nextFocusListener++;
  FocusListeners().push_back({id, std::move(fn)});
  return id;
}

void Application::RemoveFocusListener(int id) {
  std::erase_if(FocusListeners(), [id](const FocusListener& l) { return l.id == id; });
}

void Application::Reset() {
  openedUrls_.clear();
  quit_ = false;
  exitCode_ = 0;
  focused_ = true;
  focusLosses_ = 0;
  FocusListeners().clear();
}

void OnEngineReset(std::function<void()> fn) {
  Resets().push_back(std::move(fn));
}

void ResetEngineStatics() {
  // These run before Application::Reset, which clears any focus listener they add. A callback must
  // not call OnEngineReset, since growing the list would invalidate this loop.
  for (auto& fn : Resets()) fn();
  Time::Reset();
  Random::Seed(0x5eedULL);
  Application::Reset();
}

}  // namespace bf
