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

  // Folder for the save file and logs; created when first written. Set once at start-up.
  static const std::string& persistentDataPath() { return dataPath_; }
  static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }
  // Creates the folder (and parents) if needed; false with an error line when impossible.
  static bool EnsurePersistentDataPath();

  // Opens a link with the system's handler (the opener set below). Every link is logged and kept
  // in openedUrls(); with no opener set (headless, offscreen, tests) no program starts. An empty
  // link opens nothing; a link that is not a plain URL (no scheme, spaces, control characters, a
  // leading '-') is refused with a log line.
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
  static const std::vector<std::string>& openedUrls() { return openedUrls_; }
  // True for a link OpenURL accepts.
  static bool IsOpenableUrl(const std::string& url);
  // The desktop's opener: starts "xdg-open" with the link as its one argument, no shell between.
  static void OpenWithSystemHandler(const std::string& url);

  // Device facts (the renderer sets the screen size; headless runs report the configured one).
  static int systemMemorySizeMB();
  static int screenWidth() { return screenW_; }
  static int screenHeight() { return screenH_; }
  static void SetScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
  }

  static void Reset();

 private:
  static inline bool quit_ = false;
  static inline int exitCode_ = 0;
  static inline std::string dataPath_;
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
