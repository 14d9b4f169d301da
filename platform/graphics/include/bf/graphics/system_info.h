#pragma once
// Facts about the device the game runs on.
namespace bf {

class SystemInfo {
 public:
  // Physical memory in MB (Application::systemMemorySizeMB), unless overridden.
  static int systemMemorySize();
  // Makes systemMemorySize report `megabytes` (tests of low-memory paths); a negative value
  // restores the real figure. ResetEngineStatics() restores it too.
  static void SetSystemMemorySizeOverride(int megabytes) { override_ = megabytes; }
  // The screen in pixels (Application's screen size).
  static int screenWidth();
  static int screenHeight();

 private:
  static inline int override_ = -1;
};

}  // namespace bf
