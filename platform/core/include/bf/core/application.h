#pragma once
// Program-level services: quitting, the persistent-data folder, opening links, device facts.
#include <functional>
#include <string>
#include <vector>

namespace bf {

class Application {
 public:
  // Asks the program to end after the current frame with `exitCode`.
  static void Quit(int exitCode = 0);
  static bool quitRequested() { return quit_; }
  static int exitCode() { return exitCode_; }

  // Folder for the save file; created when first written. Set once at start-up.
  static const std::string& persistentDataPath() { return dataPath_; }
  static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }
  // Creates the folder (and parents) if needed; false with an error line when impossible.
  static bool EnsurePersistentDataPath();
  // Folder for the settings file; the data folder unless set (bf/core/user_folders.h says where).
  static const std::string& configPath() { return configPath_.empty() ? dataPath_ : configPath_; }
  static void SetConfigPath(std::string path) { configPath_ = std::move(path); }

  // Opens a link with the system's handler (the opener set below). Every link is logged and kept
  // in openedUrls(); with no opener set (headless, offscreen, tests) no program starts. An empty
  // link opens nothing; a link that is not a plain URL (no scheme, spaces, control characters, a
  // leading '-') is refused with a log line.
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
  static const std::vector<std::string>& openedUrls() { return openedUrls_; }
  // True for a link OpenURL accepts.
  static bool IsOpenableUrl(const std::string& url);
  // The system's opener: on the desktop it starts "xdg-open" with the link as its one argument, no
  // shell between; in a browser it opens the link in a new tab.
  static void OpenWithSystemHandler(const std::string& url);

  // Device facts (the renderer sets the screen size; headless runs report the configured one).
  static int systemMemorySizeMB();
  static int screenWidth() { return screenW_; }
  static int screenHeight() { return screenH_; }
  static void SetScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
  }

  // Window focus. A window losing the focus or being minimised reports false, getting it back
  // true; headless runs start focused and change only when a script says so. Each change is
  // passed to the listeners at once, on the main thread, in the order they were added.
  static bool focused() { return focused_; }
  // How often the focus has been lost since start-up: a poller that compares it with the count it
  // saw last cannot miss a loss and a regain within one frame.
  static long focusLosses() { return focusLosses_; }
  static void SetFocused(bool focused);
  // Calls `fn(focused)` on every change until RemoveFocusListener with the returned id.
  static int AddFocusListener(std::function<void(bool focused)> fn);
  static void RemoveFocusListener(int id);

  static void Reset();

 private:
  static inline bool focused_ = true;
  static inline long focusLosses_ = 0;
  static inline bool quit_ = false;
  static inline int exitCode_ = 0;
  static inline std::string dataPath_;
  static inline std::string configPath_;
  static inline std::function<void(const std::string&)> opener_;
  static inline std::vector<std::string> openedUrls_;
  static inline int screenW_ = 1400;
  static inline int screenH_ = 800;
};

// Registers a function that resets static state between tests (singleton slots, progress fields).
void OnEngineReset(std::function<void()> fn);
// Runs every registered reset (and resets the clock, the random seed and Application).
void ResetEngineStatics();

}  // namespace bf
